// Picture files (PNG, GIF, BMP, ...) read into kit images and written from them.
#pragma once

#include <string>

class vimage;

class vimageFile {
 public:
  // Reads the file into the image, reduced to at most 256 colours;
  // transparent pixels become white. False when the file is missing or not
  // a picture, and the image is left as it was.
  static bool Load(const std::string& path, vimage& image);
  // Load of the picture file a resource entry names (ResourcePath): one that cannot be read is
  // told, naming the file and why, once per file in a run.
  static bool LoadNamed(const std::string& name, vimage& image);
  // Writes the image as PNG; false when it cannot be written.
  static bool SavePng(const vimage& image, const std::string& path);
  // The path of a file that a resource entry names: a relative name lies
  // beside the resource file, in the program's directory.
  static std::string ResourcePath(const std::string& name);
};
