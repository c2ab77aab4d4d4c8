#include "Zorvik/Runtime/TStaticFactory.h"

// Plain values stored by type: each is its own interface.
template struct Zorvik::Runtime::TStaticFactory<char, char>;
template struct Zorvik::Runtime::TStaticFactory<float, float>;
template struct Zorvik::Runtime::TStaticFactory<double, double>;
