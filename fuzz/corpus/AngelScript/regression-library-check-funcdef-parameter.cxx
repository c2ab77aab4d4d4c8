// Declares a function type whose reference parameter has a plus sign.
funcdef void F(const int& +x);
