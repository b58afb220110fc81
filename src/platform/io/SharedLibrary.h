#pragma once
// A shared library opened when its first user needs it rather than at start, so that a
// run that never plays a sound or reads the keyring never loads those libraries and what
// they pull in. Opened by its soname (set by the build from the library it was built
// against); the handle stays open for the rest of the process.
#include <string>

class SharedLibrary {
public:
    // Opens the library; valid() is false and error() tells why when it cannot be loaded.
    explicit SharedLibrary(const char* soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool valid() const { return handle_ != nullptr && error_.empty(); }
    const std::string& error() const { return error_; }

    // Sets `function` to the library's function `name` (of the type of its declaration in
    // the library's header); a missing one makes the library invalid, naming it.
    template <typename F>
    void Resolve(F*& function, const char* name) {
        function = reinterpret_cast<F*>(Find(name));
    }

private:
    void* Find(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};
