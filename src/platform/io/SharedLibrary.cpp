/*
 * Wraps dlopen and dlsym, turning a failure into text held in error_.
 */
#include "platform/io/SharedLibrary.h"

#include <dlfcn.h>

SharedLibrary::SharedLibrary(const char* soname) {
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = std::string("cannot load ") + soname + ": " + (why ? why : "unknown error");
    }
}

void* SharedLibrary::Find(const char* name) {
    if (!handle_) return nullptr;
    dlerror();
    void* found = dlsym(handle_, name);
    // Only the first failure is kept, so later missing names don't overwrite it.
    if (!found && error_.empty()) error_ = std::string("the library has no ") + name;
    return found;
}
