// Constructing the global object never ends, so global initialisation hangs.
class A { A() { while(true) {} } }
A a;
