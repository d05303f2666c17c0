/*
 * Hands the arguments after the program name and the standard streams to RunApp, whose result
 * becomes the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/RunApp.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tuft::RunApp(args, std::cout, std::cerr);
}
