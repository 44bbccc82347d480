#pragma once

#include <QImage>
#include <QString>

// The compilation's disc icon: the fifty built-in pictures and "setup.ico".

constexpr int kBuiltInDiscIconCount = 50;
constexpr int kDefaultDiscIcon = 8;

// Built-in icon number 1 to 50; a null image for any other number.
QImage BuiltInDiscIcon(int number);
// The drag source's disc picture.
QImage CompilationDiscPicture();
// Saves image as a Windows icon file (Qt's ICO writer) through a temporary file renamed into
// place. False when the image is null, cannot be encoded or the file cannot be written.
bool SaveDiscIcon(const QImage& image, const QString& path);
