#include "utilities/patterns/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace tuft {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  // A name the runtime cannot demangle still identifies the type.
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace tuft
