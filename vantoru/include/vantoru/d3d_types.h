// The Direct3D-shaped scalar types, records and numbers shared by the engine's interfaces and its
// private device layer. The values are the ones the engine's callers and data rely on; the layer
// that gives them meaning lives inside the library.
#pragma once

#include <cstdint>

#include "plat/win_types.h"

using D3DCOLOR = DWORD;

// Packs the four characters little-endian, a in the low byte: 'D','X','T','1' give 0x31545844.
// Each char is cast to BYTE first so a negative char cannot sign-extend into the higher bytes.
constexpr DWORD MakeFourCc(char a, char b, char c, char d)
{
    return static_cast<DWORD>(static_cast<BYTE>(a)) | (static_cast<DWORD>(static_cast<BYTE>(b)) << 8)
        | (static_cast<DWORD>(static_cast<BYTE>(c)) << 16) | (static_cast<DWORD>(static_cast<BYTE>(d)) << 24);
}

// Pixel, depth-buffer and index formats.
using D3DFORMAT = DWORD;
// Zero means no format; the records below start with it.
constexpr D3DFORMAT D3DFMT_UNKNOWN = 0;
constexpr D3DFORMAT D3DFMT_R8G8B8 = 20;
constexpr D3DFORMAT D3DFMT_A8R8G8B8 = 21;
constexpr D3DFORMAT D3DFMT_X8R8G8B8 = 22;
constexpr D3DFORMAT D3DFMT_R5G6B5 = 23;
constexpr D3DFORMAT D3DFMT_X1R5G5B5 = 24;
constexpr D3DFORMAT D3DFMT_A1R5G5B5 = 25;
constexpr D3DFORMAT D3DFMT_A4R4G4B4 = 26;
constexpr D3DFORMAT D3DFMT_R3G3B2 = 27;
constexpr D3DFORMAT D3DFMT_A8 = 28;
constexpr D3DFORMAT D3DFMT_X4R4G4B4 = 30;
constexpr D3DFORMAT D3DFMT_A8P8 = 40;
constexpr D3DFORMAT D3DFMT_P8 = 41;
constexpr D3DFORMAT D3DFMT_L8 = 50;
constexpr D3DFORMAT D3DFMT_A8L8 = 51;
// The compressed formats are four-character codes, far above the small enumerated numbers, so the
// two kinds never collide.
constexpr D3DFORMAT D3DFMT_DXT1 = MakeFourCc('D', 'X', 'T', '1');
constexpr D3DFORMAT D3DFMT_DXT2 = MakeFourCc('D', 'X', 'T', '2');
constexpr D3DFORMAT D3DFMT_DXT3 = MakeFourCc('D', 'X', 'T', '3');
constexpr D3DFORMAT D3DFMT_DXT4 = MakeFourCc('D', 'X', 'T', '4');
constexpr D3DFORMAT D3DFMT_DXT5 = MakeFourCc('D', 'X', 'T', '5');
// Depth-stencil formats occupy 70..80.
constexpr D3DFORMAT D3DFMT_D16_LOCKABLE = 70;
constexpr D3DFORMAT D3DFMT_D32 = 71;
constexpr D3DFORMAT D3DFMT_D15S1 = 73;
constexpr D3DFORMAT D3DFMT_D24S8 = 75;
constexpr D3DFORMAT D3DFMT_D24X8 = 77;
constexpr D3DFORMAT D3DFMT_D24X4S4 = 79;
constexpr D3DFORMAT D3DFMT_D16 = 80;
constexpr D3DFORMAT D3DFMT_VERTEXDATA = 100;
// The index formats are what D3DINDEXBUFFER_DESC carries; 16-bit is its default.
constexpr D3DFORMAT D3DFMT_INDEX16 = 101;
constexpr D3DFORMAT D3DFMT_INDEX32 = 102;

using D3DDEVTYPE = DWORD;
constexpr D3DDEVTYPE D3DDEVTYPE_HAL = 1;
constexpr D3DDEVTYPE D3DDEVTYPE_REF = 2;

using D3DPOOL = DWORD;
// Pool 0 is the default pool, so a zero-initialised description asks for it.
constexpr D3DPOOL D3DPOOL_DEFAULT = 0;
constexpr D3DPOOL D3DPOOL_MANAGED = 1;
constexpr D3DPOOL D3DPOOL_SYSTEMMEM = 2;
constexpr D3DPOOL D3DPOOL_SCRATCH = 3;

using D3DRESOURCETYPE = DWORD;
constexpr D3DRESOURCETYPE D3DRTYPE_SURFACE = 1;
constexpr D3DRESOURCETYPE D3DRTYPE_TEXTURE = 3;
constexpr D3DRESOURCETYPE D3DRTYPE_VERTEXBUFFER = 6;
constexpr D3DRESOURCETYPE D3DRTYPE_INDEXBUFFER = 7;

using D3DMULTISAMPLE_TYPE = DWORD;
constexpr D3DMULTISAMPLE_TYPE D3DMULTISAMPLE_NONE = 0;

using D3DSWAPEFFECT = DWORD;
// Swap effects start at 1; D3DPRESENT_PARAMETERS leaves SwapEffect at 0, which is none of them,
// until set.
constexpr D3DSWAPEFFECT D3DSWAPEFFECT_DISCARD = 1;
constexpr D3DSWAPEFFECT D3DSWAPEFFECT_FLIP = 2;
constexpr D3DSWAPEFFECT D3DSWAPEFFECT_COPY = 3;

constexpr UINT D3DPRESENT_INTERVAL_DEFAULT = 0;
constexpr UINT D3DPRESENT_INTERVAL_ONE = 1;
// Immediate is the top bit, unlike the small values 0 and 1.
constexpr UINT D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

using D3DPRIMITIVETYPE = DWORD;
constexpr D3DPRIMITIVETYPE D3DPT_POINTLIST = 1;
constexpr D3DPRIMITIVETYPE D3DPT_LINELIST = 2;
constexpr D3DPRIMITIVETYPE D3DPT_LINESTRIP = 3;
constexpr D3DPRIMITIVETYPE D3DPT_TRIANGLELIST = 4;
constexpr D3DPRIMITIVETYPE D3DPT_TRIANGLESTRIP = 5;
constexpr D3DPRIMITIVETYPE D3DPT_TRIANGLEFAN = 6;

// Render states.
using D3DRENDERSTATETYPE = DWORD;
// Render state numbers are sparse; a table indexed by them needs D3DRS_COUNT entries even though
// only a few are named.
constexpr D3DRENDERSTATETYPE D3DRS_ZENABLE = 7;
constexpr D3DRENDERSTATETYPE D3DRS_FILLMODE = 8;
constexpr D3DRENDERSTATETYPE D3DRS_SHADEMODE = 9;
constexpr D3DRENDERSTATETYPE D3DRS_ZWRITEENABLE = 14;
constexpr D3DRENDERSTATETYPE D3DRS_ALPHATESTENABLE = 15;
constexpr D3DRENDERSTATETYPE D3DRS_SRCBLEND = 19;
constexpr D3DRENDERSTATETYPE D3DRS_DESTBLEND = 20;
constexpr D3DRENDERSTATETYPE D3DRS_CULLMODE = 22;
constexpr D3DRENDERSTATETYPE D3DRS_ZFUNC = 23;
constexpr D3DRENDERSTATETYPE D3DRS_ALPHAREF = 24;
constexpr D3DRENDERSTATETYPE D3DRS_ALPHAFUNC = 25;
constexpr D3DRENDERSTATETYPE D3DRS_DITHERENABLE = 26;
constexpr D3DRENDERSTATETYPE D3DRS_ALPHABLENDENABLE = 27;
constexpr D3DRENDERSTATETYPE D3DRS_TEXTUREFACTOR = 60;
constexpr D3DRENDERSTATETYPE D3DRS_LIGHTING = 137;
constexpr D3DRENDERSTATETYPE D3DRS_COLORWRITEENABLE = 168;
// The largest named state, which is why D3DRS_COUNT is 171 + 1 = 172.
constexpr D3DRENDERSTATETYPE D3DRS_BLENDOP = 171;
// One past the largest render state number.
constexpr DWORD D3DRS_COUNT = 172;

// Values of the render states.
constexpr DWORD D3DZB_FALSE = 0;
// D3DRS_ZENABLE takes these; D3DRS_FILLMODE and D3DRS_SHADEMODE take the two values after them.
constexpr DWORD D3DZB_TRUE = 1;
constexpr DWORD D3DFILL_SOLID = 3;
constexpr DWORD D3DSHADE_GOURAUD = 2;

// Comparison functions for D3DRS_ZFUNC and D3DRS_ALPHAFUNC run 1..8; 0 is none of them.
constexpr DWORD D3DCMP_NEVER = 1;
constexpr DWORD D3DCMP_LESS = 2;
constexpr DWORD D3DCMP_EQUAL = 3;
constexpr DWORD D3DCMP_LESSEQUAL = 4;
constexpr DWORD D3DCMP_GREATER = 5;
constexpr DWORD D3DCMP_NOTEQUAL = 6;
constexpr DWORD D3DCMP_GREATEREQUAL = 7;
constexpr DWORD D3DCMP_ALWAYS = 8;

// Values of D3DRS_CULLMODE.
constexpr DWORD D3DCULL_NONE = 1;
constexpr DWORD D3DCULL_CW = 2;
constexpr DWORD D3DCULL_CCW = 3;

// Blend factors for D3DRS_SRCBLEND and D3DRS_DESTBLEND run 1..11.
constexpr DWORD D3DBLEND_ZERO = 1;
constexpr DWORD D3DBLEND_ONE = 2;
constexpr DWORD D3DBLEND_SRCCOLOR = 3;
constexpr DWORD D3DBLEND_INVSRCCOLOR = 4;
constexpr DWORD D3DBLEND_SRCALPHA = 5;
constexpr DWORD D3DBLEND_INVSRCALPHA = 6;
constexpr DWORD D3DBLEND_DESTALPHA = 7;
constexpr DWORD D3DBLEND_INVDESTALPHA = 8;
constexpr DWORD D3DBLEND_DESTCOLOR = 9;
constexpr DWORD D3DBLEND_INVDESTCOLOR = 10;
constexpr DWORD D3DBLEND_SRCALPHASAT = 11;

// Values of D3DRS_BLENDOP.
constexpr DWORD D3DBLENDOP_ADD = 1;
constexpr DWORD D3DBLENDOP_SUBTRACT = 2;
constexpr DWORD D3DBLENDOP_REVSUBTRACT = 3;
constexpr DWORD D3DBLENDOP_MIN = 4;
constexpr DWORD D3DBLENDOP_MAX = 5;

// Texture-stage states and their values.
using D3DTEXTURESTAGESTATETYPE = DWORD;
// Like the render states the stage state numbers are sparse; the largest named here is 18, well
// below D3DTSS_COUNT.
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_COLOROP = 1;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_COLORARG1 = 2;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_COLORARG2 = 3;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_ALPHAOP = 4;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_ALPHAARG1 = 5;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_ALPHAARG2 = 6;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_TEXCOORDINDEX = 11;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_ADDRESSU = 13;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_ADDRESSV = 14;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_MAGFILTER = 16;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_MINFILTER = 17;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_MIPFILTER = 18;
// One past the largest texture-stage state number, and the number of stages.
constexpr DWORD D3DTSS_COUNT = 29;
// Stages are numbered 0..7; a table of every stage state of every stage sized by these holds 8 ×
// 29 = 232 entries.
constexpr DWORD D3DSTAGE_COUNT = 8;

// Values of D3DTSS_COLOROP and D3DTSS_ALPHAOP.
constexpr DWORD D3DTOP_DISABLE = 1;
constexpr DWORD D3DTOP_SELECTARG1 = 2;
constexpr DWORD D3DTOP_SELECTARG2 = 3;
constexpr DWORD D3DTOP_MODULATE = 4;
constexpr DWORD D3DTOP_ADD = 7;
constexpr DWORD D3DTOP_SUBTRACT = 10;

// Sources for the COLORARG and ALPHAARG states.
constexpr DWORD D3DTA_DIFFUSE = 0;
constexpr DWORD D3DTA_CURRENT = 1;
constexpr DWORD D3DTA_TEXTURE = 2;
constexpr DWORD D3DTA_TFACTOR = 3;

// Values of D3DTSS_ADDRESSU and D3DTSS_ADDRESSV.
constexpr DWORD D3DTADDRESS_WRAP = 1;
constexpr DWORD D3DTADDRESS_MIRROR = 2;
constexpr DWORD D3DTADDRESS_CLAMP = 3;

// Values of the three filter states; 0 turns a filter off.
constexpr DWORD D3DTEXF_NONE = 0;
constexpr DWORD D3DTEXF_POINT = 1;
constexpr DWORD D3DTEXF_LINEAR = 2;
constexpr DWORD D3DTEXF_ANISOTROPIC = 3;
constexpr DWORD D3DTEXF_FLATCUBIC = 4;

// Clear flags.
constexpr DWORD D3DCLEAR_TARGET = 1;
// Clear flags are bits and are combined with OR: target and depth buffer together make 3.
constexpr DWORD D3DCLEAR_ZBUFFER = 2;
constexpr DWORD D3DCLEAR_STENCIL = 4;

// Resource usages and lock flags.
constexpr DWORD D3DUSAGE_RENDERTARGET = 0x1;
// Usage bits, combined with OR like the clear flags.
constexpr DWORD D3DUSAGE_DEPTHSTENCIL = 0x2;
constexpr DWORD D3DUSAGE_WRITEONLY = 0x8;
constexpr DWORD D3DUSAGE_DYNAMIC = 0x200;

// Lock flags are bits as well, passed when locking a buffer or surface.
constexpr DWORD D3DLOCK_READONLY = 0x10;
constexpr DWORD D3DLOCK_NOOVERWRITE = 0x1000;
constexpr DWORD D3DLOCK_DISCARD = 0x2000;

// Flexible vertex format bits.
constexpr DWORD D3DFVF_XYZ = 0x002;
// Vertex format bits add up to describe one vertex: XYZRHW | DIFFUSE | TEX1 is 0x144.
constexpr DWORD D3DFVF_XYZRHW = 0x004;
constexpr DWORD D3DFVF_DIFFUSE = 0x040;
constexpr DWORD D3DFVF_TEX1 = 0x100;

// Vertex processing behaviours of device creation.
constexpr DWORD D3DCREATE_PUREDEVICE = 0x10;
// Behaviour bits passed when a device is created.
constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;
constexpr DWORD D3DCREATE_MIXED_VERTEXPROCESSING = 0x80;

// Capability bits.
constexpr DWORD D3DCAPS2_CANRENDERWINDOWED = 0x00080000u;
// Capability bits are tested with & against the matching D3DCAPS8 field: Caps2, DevCaps or
// TextureCaps.
constexpr DWORD D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x00010000u;
constexpr DWORD D3DDEVCAPS_PUREDEVICE = 0x00100000u;
constexpr DWORD D3DPTEXTURECAPS_POW2 = 0x00000002u;
constexpr DWORD D3DPTEXTURECAPS_SQUAREONLY = 0x00000020u;

constexpr DWORD D3DENUM_NO_WHQL_LEVEL = 2;
// The version number a device-layer creation call is handed.
constexpr UINT D3D_SDK_VERSION = 220;

// Result codes of the device layer.
constexpr HRESULT D3D_OK = S_OK;
// Each failure is built with MakeHresult from its unsigned 32-bit pattern; success is S_OK.
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = MakeHresult(0x8876017Cu);
constexpr HRESULT D3DERR_NOTFOUND = MakeHresult(0x88760866u);
constexpr HRESULT D3DERR_DEVICELOST = MakeHresult(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = MakeHresult(0x88760869u);
constexpr HRESULT D3DERR_NOTAVAILABLE = MakeHresult(0x8876086Au);
constexpr HRESULT D3DERR_INVALIDCALL = MakeHresult(0x8876086Cu);

// A display mode; a zero refresh rate and D3DFMT_UNKNOWN are the defaults until filled in.
struct D3DDISPLAYMODE {
    UINT Width = 0;
    UINT Height = 0;
    UINT RefreshRate = 0;
    D3DFORMAT Format = D3DFMT_UNKNOWN;
};

// Every field starts at zero, so Windowed and EnableAutoDepthStencil default to false and a caller
// sets only what it needs.
struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth = 0;
    UINT BackBufferHeight = 0;
    D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
    UINT BackBufferCount = 0;
    D3DMULTISAMPLE_TYPE MultiSampleType = D3DMULTISAMPLE_NONE;
    D3DSWAPEFFECT SwapEffect = 0;
    HWND hDeviceWindow = nullptr;
    BOOL Windowed = 0;
    BOOL EnableAutoDepthStencil = 0;
    D3DFORMAT AutoDepthStencilFormat = D3DFMT_UNKNOWN;
    DWORD Flags = 0;
    UINT FullScreen_RefreshRateInHz = 0;
    UINT FullScreen_PresentationInterval = 0;
};

// A rectangle given as two corners in LONG coordinates.
struct D3DRECT {
    LONG x1 = 0;
    LONG y1 = 0;
    LONG x2 = 0;
    LONG y2 = 0;
};

// MinZ 0 and MaxZ 1 by default, the full depth range.
struct D3DVIEWPORT8 {
    DWORD X = 0;
    DWORD Y = 0;
    DWORD Width = 0;
    DWORD Height = 0;
    float MinZ = 0.0f;
    float MaxZ = 1.0f;
};

// The name buffers are zero-filled, so an identifier that is never filled holds two empty
// terminated strings.
struct D3DADAPTER_IDENTIFIER8 {
    char Driver[512] = {};
    char Description[512] = {};
    DWORD VendorId = 0;
    DWORD DeviceId = 0;
    DWORD WHQLLevel = 0;
};

// The capabilities of a device type; the fields the engine reads.
struct D3DCAPS8 {
    // All fields start at zero, so a capability bit reads as absent unless the record was filled.
    D3DDEVTYPE DeviceType = 0;
    UINT AdapterOrdinal = 0;
    DWORD Caps2 = 0;
    DWORD PresentationIntervals = 0;
    DWORD DevCaps = 0;
    DWORD TextureCaps = 0;
    DWORD MaxTextureWidth = 0;
    DWORD MaxTextureHeight = 0;
    DWORD MaxTextureBlendStages = 0;
    DWORD MaxSimultaneousTextures = 0;
    DWORD MaxPrimitiveCount = 0;
    DWORD MaxVertexIndex = 0;
    DWORD MaxStreams = 0;
    DWORD MaxStreamStride = 0;
};

// Size and dimensions of a surface or texture level together with its format, usage and pool.
struct D3DSURFACE_DESC {
    D3DFORMAT Format = D3DFMT_UNKNOWN;
    D3DRESOURCETYPE Type = 0;
    DWORD Usage = 0;
    D3DPOOL Pool = 0;
    UINT Size = 0;
    D3DMULTISAMPLE_TYPE MultiSampleType = D3DMULTISAMPLE_NONE;
    UINT Width = 0;
    UINT Height = 0;
};

// Pitch is the byte step from one row of pBits to the next, which can exceed width times pixel
// size.
struct D3DLOCKED_RECT {
    int Pitch = 0;
    void* pBits = nullptr;
};

// Starts as vertex data of a vertex buffer, so only usage, pool, size and vertex format need
// setting.
struct D3DVERTEXBUFFER_DESC {
    D3DFORMAT Format = D3DFMT_VERTEXDATA;
    D3DRESOURCETYPE Type = D3DRTYPE_VERTEXBUFFER;
    DWORD Usage = 0;
    D3DPOOL Pool = 0;
    UINT Size = 0;
    DWORD FVF = 0;
};

// Starts as a buffer of 16-bit indices; a 32-bit buffer must set D3DFMT_INDEX32.
struct D3DINDEXBUFFER_DESC {
    D3DFORMAT Format = D3DFMT_INDEX16;
    D3DRESOURCETYPE Type = D3DRTYPE_INDEXBUFFER;
    DWORD Usage = 0;
    D3DPOOL Pool = 0;
    UINT Size = 0;
};
