#include "window_test.h"
