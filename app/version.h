/*
 * Holds the program version as numbers known at compile time.
 */
#ifndef VERSION_H
#define VERSION_H

struct ProgrammVersion {
    int major;
    int minor;
    int patch;
};

constexpr ProgrammVersion programmVersion{5, 1, 6};

#endif
