/* Preloaded into the game, this library sends it SIGTERM from its initialiser, before main() runs: the
   moment a signal comes when the game has only just been started. */
#include <signal.h>

__attribute__((constructor)) static void StopAtLoad(void) {
    raise(SIGTERM);
}
