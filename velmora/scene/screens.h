// The fourteen screens of the game.
#pragma once

#include "scene/menu_build.h"
#include "scene/menu_effects.h"
#include "scene/menu_file_dialog.h"
#include "scene/menu_floor.h"
#include "scene/menu_help.h"
#include "scene/menu_high.h"
#include "scene/menu_options.h"
#include "scene/menu_over.h"
#include "scene/menu_overlux.h"
#include "scene/menu_start.h"
#include "scene/menu_straf.h"
#include "scene/menu_submenu.h"
#include "scene/menu_task.h"
#include "scene/menu_transport.h"
