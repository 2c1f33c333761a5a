// A screen never sees the application's wiring: this include must not compile.
#include "app/tabla_destinos.h"
