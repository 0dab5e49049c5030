#include "platform/app_info.h"
