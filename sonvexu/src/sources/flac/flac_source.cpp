/*
 * Reports the decoder's format, fixed when Open read the stream information.
 */
#include "sources/flac/flac_source.h"

namespace Sonvex {

void FlacSource::GetFormat(int& channels, int& rate, SampleFormat& format)
{
    channels = m_decoder.Channels();
    rate = m_decoder.Rate();
    format = m_decoder.Format();
}

}  // namespace Sonvex
