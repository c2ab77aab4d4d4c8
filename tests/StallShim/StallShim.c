// A file system that stalls, for the tests, loaded with LD_PRELOAD: while armed, unlink, rename,
// write and flock on a file under the folder that ZORVIK_STALL_UNDER names sleep for the armed
// time before they run, until the armed number of stalls has been spent (a disk that spins up,
// a home on a network that answers late). The making of folders there stalls apart, armed on its
// own (a folder whose lock a busy disk holds). Unarmed, every call goes straight through.
// Held opens, for a load that waits on its files: while ZORVIK_HOLD_OPENS names a prefix, an
// open of a file whose name begins with it waits until zorvik_hold_release is called.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

struct CStall {
    atomic_int milliseconds;
    atomic_int left;
};

static struct CStall g_files;
static struct CStall g_folders;

// Arms the stall: the next `count` calls on files under the folder each sleep `milliseconds`.
__attribute__((visibility("default"))) void zorvik_stall_arm(int milliseconds, int count)
{
    atomic_store(&g_files.milliseconds, milliseconds);
    atomic_store(&g_files.left, count);
}

// The same for the next `count` folders made under the folder (those already there too).
__attribute__((visibility("default"))) void zorvik_stall_arm_folders(int milliseconds, int count)
{
    atomic_store(&g_folders.milliseconds, milliseconds);
    atomic_store(&g_folders.left, count);
}

static int Under(const char* path)
{
    const char* folder = getenv("ZORVIK_STALL_UNDER");
    if (path == NULL || folder == NULL || folder[0] == '\0')
        return 0;
    const size_t length = strlen(folder);
    return strncmp(path, folder, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

static int FileUnder(int file)
{
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", file);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return 0;
    path[length] = '\0';
    return Under(path);
}

static void StallOn(struct CStall* stall)
{
    int left = atomic_load(&stall->left);
    while (left > 0 && !atomic_compare_exchange_weak(&stall->left, &left, left - 1)) {
    }
    if (left <= 0)
        return;
    const int milliseconds = atomic_load(&stall->milliseconds);
    struct timespec time = {milliseconds / 1000, (long)(milliseconds % 1000) * 1000000L};
    while (nanosleep(&time, &time) != 0) {
    }
}

static void Stall(void)
{
    StallOn(&g_files);
}

static int Armed(void)
{
    return atomic_load(&g_files.left) > 0;
}

#define REAL(name, type) ((type)dlsym(RTLD_NEXT, name))

__attribute__((visibility("default"))) int unlink(const char* path)
{
    if (Armed() && Under(path))
        Stall();
    return REAL("unlink", int (*)(const char*))(path);
}

__attribute__((visibility("default"))) int rename(const char* from, const char* to)
{
    if (Armed() && (Under(from) || Under(to)))
        Stall();
    return REAL("rename", int (*)(const char*, const char*))(from, to);
}

__attribute__((visibility("default"))) ssize_t write(int file, const void* bytes, size_t length)
{
    if (Armed() && file > 2 && FileUnder(file))
        Stall();
    return REAL("write", ssize_t (*)(int, const void*, size_t))(file, bytes, length);
}

__attribute__((visibility("default"))) int flock(int file, int operation)
{
    if (Armed() && FileUnder(file))
        Stall();
    return REAL("flock", int (*)(int, int))(file, operation);
}

__attribute__((visibility("default"))) int mkdir(const char* path, mode_t mode)
{
    if (atomic_load(&g_folders.left) > 0 && Under(path))
        StallOn(&g_folders);
    return REAL("mkdir", int (*)(const char*, mode_t))(path, mode);
}

static atomic_int g_released;
static atomic_int g_heldWaiting;
static atomic_int g_heldOpened;

// Lets every held open go on, and those to come.
__attribute__((visibility("default"))) void zorvik_hold_release(void)
{
    atomic_store(&g_released, 1);
}

// How many held opens wait now.
__attribute__((visibility("default"))) int zorvik_hold_waiting(void)
{
    return atomic_load(&g_heldWaiting);
}

// How many opens of files whose name begins with the prefix have returned.
__attribute__((visibility("default"))) int zorvik_hold_opened(void)
{
    return atomic_load(&g_heldOpened);
}

static int Held(const char* path)
{
    const char* prefix = getenv("ZORVIK_HOLD_OPENS");
    if (path == NULL || prefix == NULL || prefix[0] == '\0')
        return 0;
    const char* name = strrchr(path, '/');
    return strncmp(name != NULL ? name + 1 : path, prefix, strlen(prefix)) == 0;
}

__attribute__((visibility("default"))) int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    const int held = Held(path);
    if (held) {
        atomic_fetch_add(&g_heldWaiting, 1);
        const struct timespec pause = {0, 1000000L};
        while (!atomic_load(&g_released))
            nanosleep(&pause, NULL);
        atomic_fetch_sub(&g_heldWaiting, 1);
    }
    const int file = REAL("open", int (*)(const char*, int, ...))(path, flags, mode);
    if (held)
        atomic_fetch_add(&g_heldOpened, 1);
    return file;
}
