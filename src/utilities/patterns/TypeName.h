#pragma once
// Readable names of C++ types for log lines ("tuft::SoundsController"), from the compiler's
// mangled names.
#include <string>
#include <typeinfo>

namespace tuft {

std::string ReadableTypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
  return ReadableTypeName(typeid(T));
}

}  // namespace tuft
