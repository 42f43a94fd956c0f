// The OpenGL device's account of its depth buffer: depth tests that decide nothing are left out, and
// their writes owed until something could tell.
#include <algorithm>

#include "d3d/gl_device.h"

namespace d3d {

void GlDevice::ApplyDepth(const GlDraw& draw, const DrawState& state, bool ranged, float low, float high)
{
    const GlFunctions& gl = m_context->Gl();
    if (!RenderState(D3DRS_ZENABLE) || !m_hasDepth) {
        GL_CALL(gl, Disable(GL_DEPTH_TEST));
        return;
    }
    const bool write = RenderState(D3DRS_ZWRITEENABLE) != 0;
    const DWORD function = RenderState(D3DRS_ZFUNC);
    // Every fragment passes against the buffer; one that writes must also pass against the draw's own
    // earlier fragments, which holds when they all have one depth.
    if (ranged && m_depthBounds.PassesEverywhere(function, low, high) && (!write || low == high)) {
        // The buffer need not be read, and the writes wait.
        GL_CALL(gl, Disable(GL_DEPTH_TEST));
        if (write) {
            m_owedDepth.push_back({draw, state});
            m_depthBounds.Include(low, high);
        }
        return;
    }
    // This test reads what the draws before it wrote.
    SettleOwedDepth();
    GL_CALL(gl, Enable(GL_DEPTH_TEST));
    GL_CALL(gl, DepthFunc(GlComparison(function)));
    GL_CALL(gl, DepthMask(write ? GL_TRUE : GL_FALSE));
    if (write) {
        if (ranged)
            m_depthBounds.Include(low, high);
        else
            m_depthBounds.Forget();
    }
}

void GlDevice::SettleOwedDepth()
{
    if (m_owedDepth.empty())
        return;
    std::vector<OwedDepth> owed;
    owed.swap(m_owedDepth);
    if (!Ready())
        return;
    const GlFunctions& gl = m_context->Gl();
    // As they were drawn, each passing everywhere: their fragments written, depth only.
    GL_CALL(gl, Disable(GL_BLEND));
    GL_CALL(gl, ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE));
    GL_CALL(gl, Enable(GL_DEPTH_TEST));
    GL_CALL(gl, DepthFunc(GL_ALWAYS));
    GL_CALL(gl, DepthMask(GL_TRUE));
    for (const OwedDepth& draw : owed) {
        ApplyDrawState(draw.state);
        Issue(draw.draw);
    }
    GL_CALL(gl, ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
}

void GlDevice::BeforeResourceChange(const void* resource)
{
    const bool used = std::any_of(m_owedDepth.begin(), m_owedDepth.end(), [resource](const OwedDepth& owed) {
        return std::find(std::begin(owed.draw.resources), std::end(owed.draw.resources), resource)
            != std::end(owed.draw.resources);
    });
    if (used)
        SettleOwedDepth();
}

void GlDevice::OnDepthCleared(DWORD count, const D3DRECT* rects, float z)
{
    z = std::clamp(z, 0.0f, 1.0f);
    const D3DVIEWPORT8& vp = CurrentViewport();
    const D3DPRESENT_PARAMETERS& p = Parameters();
    const bool whole
        = !rects && vp.X == 0 && vp.Y == 0 && vp.Width >= p.BackBufferWidth && vp.Height >= p.BackBufferHeight;
    if (whole) {
        m_owedDepth.clear();
        m_depthBounds.Cleared(z);
        return;
    }
    SettleOwedDepth();
    if (count > 0)
        m_depthBounds.Include(z, z);
}

}  // namespace d3d
