// Out of memory inside an exported function becomes the function's failure result, never an exception that leaves
// the library through a C-style entry point.
#pragma once

#include <new>
#include <stdexcept>

namespace Sonvex {

template <class Result, class Body> Result FailOnNoMemory(Result failure, Body&& body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return failure;
    } catch (const std::length_error&) {
        return failure;
    }
}

}  // namespace Sonvex
