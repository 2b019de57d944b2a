#include "ui/kit.h"
