// Marks what the audio library exports; everything else stays inside it.
#pragma once

#define SONVEX_API __attribute__((visibility("default")))
