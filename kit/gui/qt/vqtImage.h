// Kit images as Qt images and back.
#pragma once

#include <QImage>

class vimage;

// Rows of a kit image count from the bottom; a Qt image's from the top.
QImage vqtImage(const vimage& image);
// At most 256 colours: more are reduced. False for a null or oversized image.
bool vqtToImage(const QImage& source, vimage& image);
