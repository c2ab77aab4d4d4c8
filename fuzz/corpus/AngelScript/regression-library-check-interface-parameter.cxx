// Declares an interface method whose reference parameter has a plus sign.
interface I { void m(int& +x); }
