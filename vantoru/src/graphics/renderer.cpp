/*
 * Implements the renderer's shared drawing state and its device-side render states.
 * CreateRenderStates sets the fixed states and a viewport over the whole back buffer, records one
 * state block per blend mode, reapplies the current mode and creates the sprite batch's buffers if
 * they are missing. ReleaseRenderStates deletes the blocks and frees the batch and scratch
 * buffers, and the device calls the two around a reset. SetBlendMode queues a change in the batch,
 * while ApplyBlendMode applies a recorded block directly. The shadow text draws swap the current
 * colour for one extra pass.
 */
#include "graphics/renderer.h"

#include <algorithm>

namespace graphics {
namespace {

// Stage 0 colour operation, source and destination blend of each mode.
constexpr DWORD ColourOps[BlendModeCount] = {2, 4, 2, 7, 2, 10, 2, 4, 2, 4, 2, 4};
// These tables are indexed by static_cast<int>(BlendMode), like ColourOps, so all three must stay
// in BlendMode's order.
constexpr DWORD SourceBlends[BlendModeCount] = {2, 2, 2, 2, 4, 4, 3, 3, 5, 5, 2, 2};
constexpr DWORD DestinationBlends[BlendModeCount] = {1, 1, 2, 2, 10, 10, 9, 9, 6, 6, 1, 1};

}  // namespace

Renderer::Renderer(GraphicsDevice* graphics)
    : m_graphics(graphics)
{
    // graphics must not be null; it is dereferenced here and by every later call.
    m_graphics->AttachRenderer(this);
}

void Renderer::CreateRenderStates()
{
    d3d::Device* device = m_graphics->Device();
    if (!device)
        return;
    device->SetRenderState(D3DRS_LIGHTING, 0);
    // With a depth buffer, a pixel passes when its depth is at least the stored one, so a higher
    // SetDepth layer covers a lower one at the same place.
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_GREATEREQUAL);
    const D3DPRESENT_PARAMETERS& present = m_graphics->PresentParameters();
    D3DVIEWPORT8 viewport {0, 0, present.BackBufferWidth, present.BackBufferHeight, 0.0f, 1.0f};
    device->SetViewport(&viewport);
    m_colour = 0xFFFFFFFFu;

    for (int mode = 0; mode < BlendModeCount; ++mode) {
        device->BeginStateBlock();
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        // Alpha reference 1 with the greater-or-equal test drops fully transparent pixels. Modes
        // 10 and 11 raise the reference to 255, so only fully opaque pixels pass.
        device->SetRenderState(D3DRS_ALPHAREF, 1);
        device->SetTextureStageState(0, D3DTSS_COLOROP, ColourOps[mode]);
        // Modes 0 to 7 switch the alpha operation off. Modes 8 and up modulate, with diffuse as
        // the second argument.
        if (mode < 8) {
            device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        } else {
            device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
            device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
            if (mode > 9)
                device->SetRenderState(D3DRS_ALPHAREF, 255);
        }
        device->SetRenderState(D3DRS_SRCBLEND, SourceBlends[mode]);
        device->SetRenderState(D3DRS_DESTBLEND, DestinationBlends[mode]);
        device->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
        device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        // Stage 1 is disabled, so only stage 0 contributes.
        device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        device->EndStateBlock(&m_stateBlocks[mode]);
    }

    // The new blocks replace the old handles, so the current mode is applied again.
    ApplyBlendMode(static_cast<int>(m_blendMode));
    // Buffers that survived are kept; only missing ones are created.
    if (!m_graphics->Batch().HasBuffers())
        m_graphics->Batch().CreateBuffers(device);
}

void Renderer::ReleaseRenderStates()
{
    d3d::Device* device = m_graphics->Device();
    // Handles become 0 even without a device, so ApplyBlendMode ignores every mode until
    // CreateRenderStates runs again.
    for (DWORD& block : m_stateBlocks) {
        if (block && device)
            device->DeleteStateBlock(block);
        block = 0;
    }
    m_graphics->Batch().Release(device);
    m_scratch.reset();
    m_scratchCapacity = 0;
}

void Renderer::SetBlendMode(BlendMode mode)
{
    // Repeating the current mode queues nothing.
    if (mode == m_blendMode)
        return;
    m_blendMode = mode;
    // The change is queued in the batch rather than set on the device here.
    m_graphics->Batch().QueueBlendChange(static_cast<int>(mode));
}

void Renderer::ApplyBlendMode(int mode)
{
    d3d::Device* device = m_graphics->Device();
    // The call is ignored without a device, for a mode outside 0 to BlendModeCount-1, or before
    // that mode's block is recorded.
    if (!device || mode < 0 || mode >= BlendModeCount || m_stateBlocks[mode] == 0)
        return;
    device->ApplyStateBlock(m_stateBlocks[mode]);
}

void Renderer::SetDepth(float layer)
{
    // Layers 1 to 10 map to depths 0.0 to 0.9. Layer 5 gives 0.4, and 0 or 12 clamp to 0.0 or 0.9.
    layer = std::clamp(layer, 1.0f, 10.0f);
    m_depth = layer * 0.1f - 0.1f;
}

void Renderer::SetTextureFilter(TextureFilter filter)
{
    d3d::Device* device = m_graphics->Device();
    if (!device)
        return;
    // Any other filter value gives point magnification with no minification filter.
    DWORD minification = D3DTEXF_NONE, magnification = D3DTEXF_POINT;
    switch (filter) {
    case TextureFilter::Linear: minification = magnification = D3DTEXF_LINEAR; break;
    case TextureFilter::Cubic:
        // Cubic filtering applies only to magnification; minification stays linear.
        minification = D3DTEXF_LINEAR;
        magnification = D3DTEXF_FLATCUBIC;
        break;
    case TextureFilter::Anisotropic: minification = magnification = D3DTEXF_ANISOTROPIC; break;
    default: break;
    }
    device->SetTextureStageState(0, D3DTSS_MINFILTER, minification);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, magnification);
}

void Renderer::SetTextShadowOffset(int dx, int dy)
{
    m_shadowDx = dx;
    m_shadowDy = dy;
}

void Renderer::GetTextShadowOffset(int* dx, int* dy)
{
    // Either pointer may be null, in which case that value is skipped.
    if (dx)
        *dx = m_shadowDx;
    if (dy)
        *dy = m_shadowDy;
}

void Renderer::DrawBitmapTextShadow(iBitmapFont* font, int x, int y, const wchar_t* text)
{
    // The shadow goes first, at the offset and in the shadow colour, so the text drawn second lies
    // on top. The caller's colour is restored between the two draws.
    ArgbColour colour = m_colour;
    m_colour = m_shadowColour;
    DrawBitmapText(font, x + m_shadowDx, y + m_shadowDy, text);
    m_colour = colour;
    DrawBitmapText(font, x, y, text);
}

void Renderer::DrawTextShadow(iFont* font, int x, int y, const wchar_t* text, float scale, int flags)
{
    ArgbColour colour = m_colour;
    m_colour = m_shadowColour;
    DrawText(font, x + m_shadowDx, y + m_shadowDy, text, scale, flags);
    m_colour = colour;
    DrawText(font, x, y, text, scale, flags);
}

}  // namespace graphics
