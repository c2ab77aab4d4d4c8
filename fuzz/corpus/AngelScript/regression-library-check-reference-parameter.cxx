// Defines an empty function whose reference parameter has a plus sign.
void f(int& +x) {}
