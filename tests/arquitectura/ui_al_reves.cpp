// Shared pieces never see a screen: this include must not compile.
#include "features/presupuesto/panel_principal.h"
