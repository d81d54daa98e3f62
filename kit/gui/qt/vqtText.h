// Text between the kit's byte strings and Qt: UTF-8 decoded for display
// (a byte that is not valid UTF-8 shows as its Windows-1252 character),
// with the map from display positions back to byte positions.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

// Decodes the bytes. With `byteOfIndex`, fills it with the byte position of
// every UTF-16 unit (both units of a surrogate pair name the character's
// first byte) and one more entry: the length. With `forLayout`, line ends
// become line separators one unit each, so the map stays one unit per
// character: CR and LF each break the line, and the LF of a CR LF pair
// shows as nothing.
QString vqtDecode(std::string_view bytes, std::vector<long>* byteOfIndex = nullptr,
                  bool forLayout = false);
// UTF-8 bytes of a Qt text.
std::string vqtEncode(const QString& text);

// The display index of the character that holds byte `position` (a byte
// inside a multi-byte character gives that character's index).
int vqtIndexOfByte(const std::vector<long>& byteOfIndex, long position);
