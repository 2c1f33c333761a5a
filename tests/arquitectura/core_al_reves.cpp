// Core never sees a widget: this include must not compile.
#include "ui/theme/app_theme.h"
