/* A module loaded after the statics module: the loader finalises it first at the exit, after the
 * exit list, and its finaliser calls the function it was given, as a thread still inside a call of
 * the statics module would while the loader finalises other modules. */
#include <stddef.h>

static void (*g_call)(void) = NULL;

__attribute__((visibility("default"))) void zorvik_late_finaliser_call(void (*call)(void))
{
    g_call = call;
}

__attribute__((destructor)) static void CallAtFinalisation(void)
{
    if (g_call != NULL)
        g_call();
}
