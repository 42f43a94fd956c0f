// The audio library's whole public interface.
#pragma once

#include "sonvexu/audio_buffer.h"
#include "sonvexu/audio_device.h"
#include "sonvexu/audio_device_factory.h"
#include "sonvexu/audio_source.h"
#include "sonvexu/audio_source_factory.h"
#include "sonvexu/audio_type.h"
#include "sonvexu/file_stream.h"
#include "sonvexu/functions.h"
#include "sonvexu/ref_counted.h"
#include "sonvexu/sample_format.h"
#include "sonvexu/simple_sound.h"
#include "sonvexu/sound.h"
#include "sonvexu/version_info.h"
