/* What every test module shares: the thread report. */
#ifndef ZORVIK_TEST_NATIVE_MODULE_EXPORTS_H
#define ZORVIK_TEST_NATIVE_MODULE_EXPORTS_H

#include "PluginsFilters/QuilloryNativeModule.h"

#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

/* Prints "<what> thread <id>" through the host once per module load. */
static inline void ReportThreadOnce(QvyNativeHostPrint print, void* host, const char* what, int* reported)
{
    char line[96];
    if (*reported || print == NULL)
        return;
    *reported = 1;
    snprintf(line, sizeof line, "%s thread %ld", what, (long)syscall(SYS_gettid));
    print(host, line);
}

#endif
