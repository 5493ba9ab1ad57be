/* Races against the clock's device writes, preloaded into the real program by the tests:
 *   ZUBO_SHIM_SWAP=FOLDER:TARGET  just before the first temporary file (".NAME.new-...") is made,
 *                                 FOLDER is moved aside to FOLDER.moved and a link to TARGET
 *                                 takes its place
 *   ZUBO_SHIM_KILL=NAME           the process is killed at its first write to a file whose path
 *                                 ends in NAME (write, pwrite or ftruncate) */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

/* Becomes 1 only when both the rename and the link succeeded; from then on the path is left alone,
   so one process makes at most one complete swap. */
static int swapped;

static void SwapBeforeTemporary(const char* path, int flags) {
    const char* swap = getenv("ZUBO_SHIM_SWAP");
    if (swapped || !swap || !(flags & O_CREAT) || !strstr(path, ".new-")) return;
    const char* colon = strchr(swap, ':');
    if (!colon) return;
    char folder[4096];
    char moved[4200];
    /* The precision copies just the part before the first colon: "/d/docs:/x" gives the folder
       "/d/docs" and the link target "/x". FOLDER itself can therefore hold no colon, while TARGET
       can. */
    snprintf(folder, sizeof folder, "%.*s", (int)(colon - swap), swap);
    snprintf(moved, sizeof moved, "%s.moved", folder);
    swapped = rename(folder, moved) == 0 && symlink(colon + 1, folder) == 0;
}

static void KillAtWrite(int fd) {
    const char* name = getenv("ZUBO_SHIM_KILL");
    if (!name) return;
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    /* readlink adds no terminator, so one byte of the buffer is kept back for it. */
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0) return;
    path[length] = '\0';
    const size_t wanted = strlen(name);
    /* Compares the end of the path, so "Data" also matches "/x/ClockData". The signal comes before
       the real call, so no byte of this write reaches the file. */
    if ((size_t)length >= wanted && strcmp(path + length - wanted, name) == 0) raise(SIGKILL);
}

int openat(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    /* The mode exists as an argument only with these flags; reading an absent variadic argument is
       undefined. */
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    SwapBeforeTemporary(path, flags);
    static int (*real)(int, const char*, int, ...);
    /* RTLD_NEXT finds the definition after this library's own; a plain call to openat would come
       back here and recurse. The pointer is looked up once and kept. */
    if (!real) real = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, "openat");
    return real(folder, path, flags, mode);
}

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    SwapBeforeTemporary(path, flags);
    static int (*real)(const char*, int, ...);
    if (!real) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    return real(path, flags, mode);
}

ssize_t write(int fd, const void* data, size_t size) {
    KillAtWrite(fd);
    static ssize_t (*real)(int, const void*, size_t);
    if (!real) real = (ssize_t (*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    return real(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    KillAtWrite(fd);
    static ssize_t (*real)(int, const void*, size_t, off_t);
    if (!real) real = (ssize_t (*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite");
    return real(fd, data, size, offset);
}

/* Programs built for 64-bit file offsets may call this name, so it goes through pwrite and its
   kill check. */
ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) { return pwrite(fd, data, size, offset); }

int ftruncate(int fd, off_t length) {
    KillAtWrite(fd);
    static int (*real)(int, off_t);
    if (!real) real = (int (*)(int, off_t))dlsym(RTLD_NEXT, "ftruncate");
    return real(fd, length);
}
