// mekuri: the weekday of a date, a weekly fortune and a live clock.

#include "app/program.h"

int main(int, char **argv)
{
    // The program takes no command line: not even Qt's own options reach it.
    return app::run(argv[0]);
}
