// The end of an object that ends by its Dispose(0): it deletes itself when
// it lives on the heap.
#pragma once

struct MkDisposeEnd {
  template <class T>
  void operator()(T* object) const noexcept {
    object->Dispose(0);
  }
};
