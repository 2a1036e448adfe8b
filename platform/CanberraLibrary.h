#pragma once

#include <canberra.h>
#include <memory>

// libcanberra, opened only when the sounds start: linked into the program, its
// library and the codecs it pulls in would be loaded before the first frame.
struct TCanberraLibrary {
    decltype(&ca_context_create) ContextCreate = nullptr;
    decltype(&ca_context_destroy) ContextDestroy = nullptr;
    decltype(&ca_context_set_driver) SetDriver = nullptr;
    decltype(&ca_context_change_props) ChangeProps = nullptr;
    decltype(&ca_context_open) Open = nullptr;
    decltype(&ca_context_cache) Cache = nullptr;
    decltype(&ca_context_play) Play = nullptr;
    decltype(&ca_strerror) Error = nullptr;
};

// The library's functions, or nothing (with the loader's reason on standard error)
// where it is not installed whole. The library stays loaded for the program's life.
std::unique_ptr<const TCanberraLibrary> OpenCanberraLibrary();
