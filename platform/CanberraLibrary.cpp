/*
 * Loads libcanberra at run time and fills a table of its functions, all or none: a missing library
 * or function gives a null pointer and a line on standard error.
 */
#include "platform/CanberraLibrary.h"

#include <dlfcn.h>
#include <iostream>

namespace {

// The type of the field passed in decides what the address is cast to.
template <typename TFunction> bool Find(void* Library, const char* Name, TFunction& Function) {
    Function = reinterpret_cast<TFunction>(::dlsym(Library, Name));
    return Function != nullptr;
}

} // namespace

std::unique_ptr<const TCanberraLibrary> OpenCanberraLibrary() {
    // RTLD_NOW makes unresolved functions fail here, not at a first call later.
    void* Library = ::dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
    if (Library == nullptr) {
        std::cerr << "zarivet: " << ::dlerror() << "; the game plays without sounds\n";
        return nullptr;
    }
    auto Functions = std::make_unique<TCanberraLibrary>();
    // The chain stops at the first name not found, so dlerror() below tells of that one; it is
    // read before dlclose(), which may replace the message.
    if (!Find(Library, "ca_context_create", Functions->ContextCreate) ||
        !Find(Library, "ca_context_destroy", Functions->ContextDestroy) ||
        !Find(Library, "ca_context_set_driver", Functions->SetDriver) ||
        !Find(Library, "ca_context_change_props", Functions->ChangeProps) ||
        !Find(Library, "ca_context_open", Functions->Open) ||
        !Find(Library, "ca_context_cache", Functions->Cache) ||
        !Find(Library, "ca_context_play", Functions->Play) ||
        !Find(Library, "ca_strerror", Functions->Error)) {
        std::cerr << "zarivet: libcanberra.so.0 lacks " << ::dlerror()
                  << "; the game plays without sounds\n";
        ::dlclose(Library);
        return nullptr;
    }
    return Functions;
}
