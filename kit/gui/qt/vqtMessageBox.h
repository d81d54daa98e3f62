// The message boxes of the interaction service, made in one place so that
// the screen and the picture mode show the same box.
#pragma once

#include <QMessageBox>
#include <memory>
#include <string>

enum class vqtBoxKind { kNotice, kYesNo, kOkCancel };

// A box titled `title` with the kind's buttons; the default one is the safe
// answer: OK for a notice, No and Cancel for the questions. It is placed
// centred on the display; `parent` only leads it.
std::unique_ptr<QMessageBox> vqtMakeMessageBox(vqtBoxKind kind, const std::string& title, const std::string& text,
                                               QWidget* parent);
