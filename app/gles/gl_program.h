#pragma once
// Small helpers over the OpenGL ES 3 API: shader programs and textures.

#include <GLES3/gl3.h>

#include <string>

namespace app {

/// Compiles and links a program from GLSL ES 3.00 sources; 0 with `error` set on failure.
GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

/// A 2D RGBA texture from bottom-up rows, repeating and mipmapped when `repeat` is set.
GLuint MakeTexture(int width, int height, const unsigned char* rgba, bool repeat);

}  // namespace app
