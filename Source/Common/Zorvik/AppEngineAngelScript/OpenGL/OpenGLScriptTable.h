#pragma once

// The OpenGL 1.1 names that skin scripts see, made once from the system's gl.h: its
// enumerants in the header's order (GL_ALL_ATTRIB_BITS with OpenGL 1.1's twenty bits, the
// aliases GL_LOGIC_OP and GL_TEXTURE_COMPONENTS last), the extensions' enumerants, and the
// functions that take and return no pointer, in byte order of their names with the header's
// parameter names. Included by the binding's table source only.

// ZORVIK_OPENGL_SCRIPT_CONSTANTS(X): X(name text, value), in registration order.
#define ZORVIK_OPENGL_SCRIPT_CONSTANTS(X) \
    X("GL_VERSION_1_1", 0x1) \
    X("GL_FALSE", 0x0) \
    X("GL_TRUE", 0x1) \
    X("GL_BYTE", 0x1400) \
    X("GL_UNSIGNED_BYTE", 0x1401) \
    X("GL_SHORT", 0x1402) \
    X("GL_UNSIGNED_SHORT", 0x1403) \
    X("GL_INT", 0x1404) \
    X("GL_UNSIGNED_INT", 0x1405) \
    X("GL_FLOAT", 0x1406) \
    X("GL_2_BYTES", 0x1407) \
    X("GL_3_BYTES", 0x1408) \
    X("GL_4_BYTES", 0x1409) \
    X("GL_DOUBLE", 0x140A) \
    X("GL_POINTS", 0x0) \
    X("GL_LINES", 0x1) \
    X("GL_LINE_LOOP", 0x2) \
    X("GL_LINE_STRIP", 0x3) \
    X("GL_TRIANGLES", 0x4) \
    X("GL_TRIANGLE_STRIP", 0x5) \
    X("GL_TRIANGLE_FAN", 0x6) \
    X("GL_QUADS", 0x7) \
    X("GL_QUAD_STRIP", 0x8) \
    X("GL_POLYGON", 0x9) \
    X("GL_VERTEX_ARRAY", 0x8074) \
    X("GL_NORMAL_ARRAY", 0x8075) \
    X("GL_COLOR_ARRAY", 0x8076) \
    X("GL_INDEX_ARRAY", 0x8077) \
    X("GL_TEXTURE_COORD_ARRAY", 0x8078) \
    X("GL_EDGE_FLAG_ARRAY", 0x8079) \
    X("GL_VERTEX_ARRAY_SIZE", 0x807A) \
    X("GL_VERTEX_ARRAY_TYPE", 0x807B) \
    X("GL_VERTEX_ARRAY_STRIDE", 0x807C) \
    X("GL_NORMAL_ARRAY_TYPE", 0x807E) \
    X("GL_NORMAL_ARRAY_STRIDE", 0x807F) \
    X("GL_COLOR_ARRAY_SIZE", 0x8081) \
    X("GL_COLOR_ARRAY_TYPE", 0x8082) \
    X("GL_COLOR_ARRAY_STRIDE", 0x8083) \
    X("GL_INDEX_ARRAY_TYPE", 0x8085) \
    X("GL_INDEX_ARRAY_STRIDE", 0x8086) \
    X("GL_TEXTURE_COORD_ARRAY_SIZE", 0x8088) \
    X("GL_TEXTURE_COORD_ARRAY_TYPE", 0x8089) \
    X("GL_TEXTURE_COORD_ARRAY_STRIDE", 0x808A) \
    X("GL_EDGE_FLAG_ARRAY_STRIDE", 0x808C) \
    X("GL_VERTEX_ARRAY_POINTER", 0x808E) \
    X("GL_NORMAL_ARRAY_POINTER", 0x808F) \
    X("GL_COLOR_ARRAY_POINTER", 0x8090) \
    X("GL_INDEX_ARRAY_POINTER", 0x8091) \
    X("GL_TEXTURE_COORD_ARRAY_POINTER", 0x8092) \
    X("GL_EDGE_FLAG_ARRAY_POINTER", 0x8093) \
    X("GL_V2F", 0x2A20) \
    X("GL_V3F", 0x2A21) \
    X("GL_C4UB_V2F", 0x2A22) \
    X("GL_C4UB_V3F", 0x2A23) \
    X("GL_C3F_V3F", 0x2A24) \
    X("GL_N3F_V3F", 0x2A25) \
    X("GL_C4F_N3F_V3F", 0x2A26) \
    X("GL_T2F_V3F", 0x2A27) \
    X("GL_T4F_V4F", 0x2A28) \
    X("GL_T2F_C4UB_V3F", 0x2A29) \
    X("GL_T2F_C3F_V3F", 0x2A2A) \
    X("GL_T2F_N3F_V3F", 0x2A2B) \
    X("GL_T2F_C4F_N3F_V3F", 0x2A2C) \
    X("GL_T4F_C4F_N3F_V4F", 0x2A2D) \
    X("GL_MATRIX_MODE", 0xBA0) \
    X("GL_MODELVIEW", 0x1700) \
    X("GL_PROJECTION", 0x1701) \
    X("GL_TEXTURE", 0x1702) \
    X("GL_POINT_SMOOTH", 0xB10) \
    X("GL_POINT_SIZE", 0xB11) \
    X("GL_POINT_SIZE_GRANULARITY", 0xB13) \
    X("GL_POINT_SIZE_RANGE", 0xB12) \
    X("GL_LINE_SMOOTH", 0xB20) \
    X("GL_LINE_STIPPLE", 0xB24) \
    X("GL_LINE_STIPPLE_PATTERN", 0xB25) \
    X("GL_LINE_STIPPLE_REPEAT", 0xB26) \
    X("GL_LINE_WIDTH", 0xB21) \
    X("GL_LINE_WIDTH_GRANULARITY", 0xB23) \
    X("GL_LINE_WIDTH_RANGE", 0xB22) \
    X("GL_POINT", 0x1B00) \
    X("GL_LINE", 0x1B01) \
    X("GL_FILL", 0x1B02) \
    X("GL_CW", 0x900) \
    X("GL_CCW", 0x901) \
    X("GL_FRONT", 0x404) \
    X("GL_BACK", 0x405) \
    X("GL_POLYGON_MODE", 0xB40) \
    X("GL_POLYGON_SMOOTH", 0xB41) \
    X("GL_POLYGON_STIPPLE", 0xB42) \
    X("GL_EDGE_FLAG", 0xB43) \
    X("GL_CULL_FACE", 0xB44) \
    X("GL_CULL_FACE_MODE", 0xB45) \
    X("GL_FRONT_FACE", 0xB46) \
    X("GL_POLYGON_OFFSET_FACTOR", 0x8038) \
    X("GL_POLYGON_OFFSET_UNITS", 0x2A00) \
    X("GL_POLYGON_OFFSET_POINT", 0x2A01) \
    X("GL_POLYGON_OFFSET_LINE", 0x2A02) \
    X("GL_POLYGON_OFFSET_FILL", 0x8037) \
    X("GL_COMPILE", 0x1300) \
    X("GL_COMPILE_AND_EXECUTE", 0x1301) \
    X("GL_LIST_BASE", 0xB32) \
    X("GL_LIST_INDEX", 0xB33) \
    X("GL_LIST_MODE", 0xB30) \
    X("GL_NEVER", 0x200) \
    X("GL_LESS", 0x201) \
    X("GL_EQUAL", 0x202) \
    X("GL_LEQUAL", 0x203) \
    X("GL_GREATER", 0x204) \
    X("GL_NOTEQUAL", 0x205) \
    X("GL_GEQUAL", 0x206) \
    X("GL_ALWAYS", 0x207) \
    X("GL_DEPTH_TEST", 0xB71) \
    X("GL_DEPTH_BITS", 0xD56) \
    X("GL_DEPTH_CLEAR_VALUE", 0xB73) \
    X("GL_DEPTH_FUNC", 0xB74) \
    X("GL_DEPTH_RANGE", 0xB70) \
    X("GL_DEPTH_WRITEMASK", 0xB72) \
    X("GL_DEPTH_COMPONENT", 0x1902) \
    X("GL_LIGHTING", 0xB50) \
    X("GL_LIGHT0", 0x4000) \
    X("GL_LIGHT1", 0x4001) \
    X("GL_LIGHT2", 0x4002) \
    X("GL_LIGHT3", 0x4003) \
    X("GL_LIGHT4", 0x4004) \
    X("GL_LIGHT5", 0x4005) \
    X("GL_LIGHT6", 0x4006) \
    X("GL_LIGHT7", 0x4007) \
    X("GL_SPOT_EXPONENT", 0x1205) \
    X("GL_SPOT_CUTOFF", 0x1206) \
    X("GL_CONSTANT_ATTENUATION", 0x1207) \
    X("GL_LINEAR_ATTENUATION", 0x1208) \
    X("GL_QUADRATIC_ATTENUATION", 0x1209) \
    X("GL_AMBIENT", 0x1200) \
    X("GL_DIFFUSE", 0x1201) \
    X("GL_SPECULAR", 0x1202) \
    X("GL_SHININESS", 0x1601) \
    X("GL_EMISSION", 0x1600) \
    X("GL_POSITION", 0x1203) \
    X("GL_SPOT_DIRECTION", 0x1204) \
    X("GL_AMBIENT_AND_DIFFUSE", 0x1602) \
    X("GL_COLOR_INDEXES", 0x1603) \
    X("GL_LIGHT_MODEL_TWO_SIDE", 0xB52) \
    X("GL_LIGHT_MODEL_LOCAL_VIEWER", 0xB51) \
    X("GL_LIGHT_MODEL_AMBIENT", 0xB53) \
    X("GL_FRONT_AND_BACK", 0x408) \
    X("GL_SHADE_MODEL", 0xB54) \
    X("GL_FLAT", 0x1D00) \
    X("GL_SMOOTH", 0x1D01) \
    X("GL_COLOR_MATERIAL", 0xB57) \
    X("GL_COLOR_MATERIAL_FACE", 0xB55) \
    X("GL_COLOR_MATERIAL_PARAMETER", 0xB56) \
    X("GL_NORMALIZE", 0xBA1) \
    X("GL_CLIP_PLANE0", 0x3000) \
    X("GL_CLIP_PLANE1", 0x3001) \
    X("GL_CLIP_PLANE2", 0x3002) \
    X("GL_CLIP_PLANE3", 0x3003) \
    X("GL_CLIP_PLANE4", 0x3004) \
    X("GL_CLIP_PLANE5", 0x3005) \
    X("GL_ACCUM_RED_BITS", 0xD58) \
    X("GL_ACCUM_GREEN_BITS", 0xD59) \
    X("GL_ACCUM_BLUE_BITS", 0xD5A) \
    X("GL_ACCUM_ALPHA_BITS", 0xD5B) \
    X("GL_ACCUM_CLEAR_VALUE", 0xB80) \
    X("GL_ACCUM", 0x100) \
    X("GL_ADD", 0x104) \
    X("GL_LOAD", 0x101) \
    X("GL_MULT", 0x103) \
    X("GL_RETURN", 0x102) \
    X("GL_ALPHA_TEST", 0xBC0) \
    X("GL_ALPHA_TEST_REF", 0xBC2) \
    X("GL_ALPHA_TEST_FUNC", 0xBC1) \
    X("GL_BLEND", 0xBE2) \
    X("GL_BLEND_SRC", 0xBE1) \
    X("GL_BLEND_DST", 0xBE0) \
    X("GL_ZERO", 0x0) \
    X("GL_ONE", 0x1) \
    X("GL_SRC_COLOR", 0x300) \
    X("GL_ONE_MINUS_SRC_COLOR", 0x301) \
    X("GL_SRC_ALPHA", 0x302) \
    X("GL_ONE_MINUS_SRC_ALPHA", 0x303) \
    X("GL_DST_ALPHA", 0x304) \
    X("GL_ONE_MINUS_DST_ALPHA", 0x305) \
    X("GL_DST_COLOR", 0x306) \
    X("GL_ONE_MINUS_DST_COLOR", 0x307) \
    X("GL_SRC_ALPHA_SATURATE", 0x308) \
    X("GL_FEEDBACK", 0x1C01) \
    X("GL_RENDER", 0x1C00) \
    X("GL_SELECT", 0x1C02) \
    X("GL_2D", 0x600) \
    X("GL_3D", 0x601) \
    X("GL_3D_COLOR", 0x602) \
    X("GL_3D_COLOR_TEXTURE", 0x603) \
    X("GL_4D_COLOR_TEXTURE", 0x604) \
    X("GL_POINT_TOKEN", 0x701) \
    X("GL_LINE_TOKEN", 0x702) \
    X("GL_LINE_RESET_TOKEN", 0x707) \
    X("GL_POLYGON_TOKEN", 0x703) \
    X("GL_BITMAP_TOKEN", 0x704) \
    X("GL_DRAW_PIXEL_TOKEN", 0x705) \
    X("GL_COPY_PIXEL_TOKEN", 0x706) \
    X("GL_PASS_THROUGH_TOKEN", 0x700) \
    X("GL_FEEDBACK_BUFFER_POINTER", 0xDF0) \
    X("GL_FEEDBACK_BUFFER_SIZE", 0xDF1) \
    X("GL_FEEDBACK_BUFFER_TYPE", 0xDF2) \
    X("GL_SELECTION_BUFFER_POINTER", 0xDF3) \
    X("GL_SELECTION_BUFFER_SIZE", 0xDF4) \
    X("GL_FOG", 0xB60) \
    X("GL_FOG_MODE", 0xB65) \
    X("GL_FOG_DENSITY", 0xB62) \
    X("GL_FOG_COLOR", 0xB66) \
    X("GL_FOG_INDEX", 0xB61) \
    X("GL_FOG_START", 0xB63) \
    X("GL_FOG_END", 0xB64) \
    X("GL_LINEAR", 0x2601) \
    X("GL_EXP", 0x800) \
    X("GL_EXP2", 0x801) \
    X("GL_INDEX_LOGIC_OP", 0xBF1) \
    X("GL_COLOR_LOGIC_OP", 0xBF2) \
    X("GL_LOGIC_OP_MODE", 0xBF0) \
    X("GL_CLEAR", 0x1500) \
    X("GL_SET", 0x150F) \
    X("GL_COPY", 0x1503) \
    X("GL_COPY_INVERTED", 0x150C) \
    X("GL_NOOP", 0x1505) \
    X("GL_INVERT", 0x150A) \
    X("GL_AND", 0x1501) \
    X("GL_NAND", 0x150E) \
    X("GL_OR", 0x1507) \
    X("GL_NOR", 0x1508) \
    X("GL_XOR", 0x1506) \
    X("GL_EQUIV", 0x1509) \
    X("GL_AND_REVERSE", 0x1502) \
    X("GL_AND_INVERTED", 0x1504) \
    X("GL_OR_REVERSE", 0x150B) \
    X("GL_OR_INVERTED", 0x150D) \
    X("GL_STENCIL_BITS", 0xD57) \
    X("GL_STENCIL_TEST", 0xB90) \
    X("GL_STENCIL_CLEAR_VALUE", 0xB91) \
    X("GL_STENCIL_FUNC", 0xB92) \
    X("GL_STENCIL_VALUE_MASK", 0xB93) \
    X("GL_STENCIL_FAIL", 0xB94) \
    X("GL_STENCIL_PASS_DEPTH_FAIL", 0xB95) \
    X("GL_STENCIL_PASS_DEPTH_PASS", 0xB96) \
    X("GL_STENCIL_REF", 0xB97) \
    X("GL_STENCIL_WRITEMASK", 0xB98) \
    X("GL_STENCIL_INDEX", 0x1901) \
    X("GL_KEEP", 0x1E00) \
    X("GL_REPLACE", 0x1E01) \
    X("GL_INCR", 0x1E02) \
    X("GL_DECR", 0x1E03) \
    X("GL_NONE", 0x0) \
    X("GL_LEFT", 0x406) \
    X("GL_RIGHT", 0x407) \
    X("GL_FRONT_LEFT", 0x400) \
    X("GL_FRONT_RIGHT", 0x401) \
    X("GL_BACK_LEFT", 0x402) \
    X("GL_BACK_RIGHT", 0x403) \
    X("GL_AUX0", 0x409) \
    X("GL_AUX1", 0x40A) \
    X("GL_AUX2", 0x40B) \
    X("GL_AUX3", 0x40C) \
    X("GL_COLOR_INDEX", 0x1900) \
    X("GL_RED", 0x1903) \
    X("GL_GREEN", 0x1904) \
    X("GL_BLUE", 0x1905) \
    X("GL_ALPHA", 0x1906) \
    X("GL_LUMINANCE", 0x1909) \
    X("GL_LUMINANCE_ALPHA", 0x190A) \
    X("GL_ALPHA_BITS", 0xD55) \
    X("GL_RED_BITS", 0xD52) \
    X("GL_GREEN_BITS", 0xD53) \
    X("GL_BLUE_BITS", 0xD54) \
    X("GL_INDEX_BITS", 0xD51) \
    X("GL_SUBPIXEL_BITS", 0xD50) \
    X("GL_AUX_BUFFERS", 0xC00) \
    X("GL_READ_BUFFER", 0xC02) \
    X("GL_DRAW_BUFFER", 0xC01) \
    X("GL_DOUBLEBUFFER", 0xC32) \
    X("GL_STEREO", 0xC33) \
    X("GL_BITMAP", 0x1A00) \
    X("GL_COLOR", 0x1800) \
    X("GL_DEPTH", 0x1801) \
    X("GL_STENCIL", 0x1802) \
    X("GL_DITHER", 0xBD0) \
    X("GL_RGB", 0x1907) \
    X("GL_RGBA", 0x1908) \
    X("GL_MAX_LIST_NESTING", 0xB31) \
    X("GL_MAX_EVAL_ORDER", 0xD30) \
    X("GL_MAX_LIGHTS", 0xD31) \
    X("GL_MAX_CLIP_PLANES", 0xD32) \
    X("GL_MAX_TEXTURE_SIZE", 0xD33) \
    X("GL_MAX_PIXEL_MAP_TABLE", 0xD34) \
    X("GL_MAX_ATTRIB_STACK_DEPTH", 0xD35) \
    X("GL_MAX_MODELVIEW_STACK_DEPTH", 0xD36) \
    X("GL_MAX_NAME_STACK_DEPTH", 0xD37) \
    X("GL_MAX_PROJECTION_STACK_DEPTH", 0xD38) \
    X("GL_MAX_TEXTURE_STACK_DEPTH", 0xD39) \
    X("GL_MAX_VIEWPORT_DIMS", 0xD3A) \
    X("GL_MAX_CLIENT_ATTRIB_STACK_DEPTH", 0xD3B) \
    X("GL_ATTRIB_STACK_DEPTH", 0xBB0) \
    X("GL_CLIENT_ATTRIB_STACK_DEPTH", 0xBB1) \
    X("GL_COLOR_CLEAR_VALUE", 0xC22) \
    X("GL_COLOR_WRITEMASK", 0xC23) \
    X("GL_CURRENT_INDEX", 0xB01) \
    X("GL_CURRENT_COLOR", 0xB00) \
    X("GL_CURRENT_NORMAL", 0xB02) \
    X("GL_CURRENT_RASTER_COLOR", 0xB04) \
    X("GL_CURRENT_RASTER_DISTANCE", 0xB09) \
    X("GL_CURRENT_RASTER_INDEX", 0xB05) \
    X("GL_CURRENT_RASTER_POSITION", 0xB07) \
    X("GL_CURRENT_RASTER_TEXTURE_COORDS", 0xB06) \
    X("GL_CURRENT_RASTER_POSITION_VALID", 0xB08) \
    X("GL_CURRENT_TEXTURE_COORDS", 0xB03) \
    X("GL_INDEX_CLEAR_VALUE", 0xC20) \
    X("GL_INDEX_MODE", 0xC30) \
    X("GL_INDEX_WRITEMASK", 0xC21) \
    X("GL_MODELVIEW_MATRIX", 0xBA6) \
    X("GL_MODELVIEW_STACK_DEPTH", 0xBA3) \
    X("GL_NAME_STACK_DEPTH", 0xD70) \
    X("GL_PROJECTION_MATRIX", 0xBA7) \
    X("GL_PROJECTION_STACK_DEPTH", 0xBA4) \
    X("GL_RENDER_MODE", 0xC40) \
    X("GL_RGBA_MODE", 0xC31) \
    X("GL_TEXTURE_MATRIX", 0xBA8) \
    X("GL_TEXTURE_STACK_DEPTH", 0xBA5) \
    X("GL_VIEWPORT", 0xBA2) \
    X("GL_AUTO_NORMAL", 0xD80) \
    X("GL_MAP1_COLOR_4", 0xD90) \
    X("GL_MAP1_INDEX", 0xD91) \
    X("GL_MAP1_NORMAL", 0xD92) \
    X("GL_MAP1_TEXTURE_COORD_1", 0xD93) \
    X("GL_MAP1_TEXTURE_COORD_2", 0xD94) \
    X("GL_MAP1_TEXTURE_COORD_3", 0xD95) \
    X("GL_MAP1_TEXTURE_COORD_4", 0xD96) \
    X("GL_MAP1_VERTEX_3", 0xD97) \
    X("GL_MAP1_VERTEX_4", 0xD98) \
    X("GL_MAP2_COLOR_4", 0xDB0) \
    X("GL_MAP2_INDEX", 0xDB1) \
    X("GL_MAP2_NORMAL", 0xDB2) \
    X("GL_MAP2_TEXTURE_COORD_1", 0xDB3) \
    X("GL_MAP2_TEXTURE_COORD_2", 0xDB4) \
    X("GL_MAP2_TEXTURE_COORD_3", 0xDB5) \
    X("GL_MAP2_TEXTURE_COORD_4", 0xDB6) \
    X("GL_MAP2_VERTEX_3", 0xDB7) \
    X("GL_MAP2_VERTEX_4", 0xDB8) \
    X("GL_MAP1_GRID_DOMAIN", 0xDD0) \
    X("GL_MAP1_GRID_SEGMENTS", 0xDD1) \
    X("GL_MAP2_GRID_DOMAIN", 0xDD2) \
    X("GL_MAP2_GRID_SEGMENTS", 0xDD3) \
    X("GL_COEFF", 0xA00) \
    X("GL_ORDER", 0xA01) \
    X("GL_DOMAIN", 0xA02) \
    X("GL_PERSPECTIVE_CORRECTION_HINT", 0xC50) \
    X("GL_POINT_SMOOTH_HINT", 0xC51) \
    X("GL_LINE_SMOOTH_HINT", 0xC52) \
    X("GL_POLYGON_SMOOTH_HINT", 0xC53) \
    X("GL_FOG_HINT", 0xC54) \
    X("GL_DONT_CARE", 0x1100) \
    X("GL_FASTEST", 0x1101) \
    X("GL_NICEST", 0x1102) \
    X("GL_SCISSOR_BOX", 0xC10) \
    X("GL_SCISSOR_TEST", 0xC11) \
    X("GL_MAP_COLOR", 0xD10) \
    X("GL_MAP_STENCIL", 0xD11) \
    X("GL_INDEX_SHIFT", 0xD12) \
    X("GL_INDEX_OFFSET", 0xD13) \
    X("GL_RED_SCALE", 0xD14) \
    X("GL_RED_BIAS", 0xD15) \
    X("GL_GREEN_SCALE", 0xD18) \
    X("GL_GREEN_BIAS", 0xD19) \
    X("GL_BLUE_SCALE", 0xD1A) \
    X("GL_BLUE_BIAS", 0xD1B) \
    X("GL_ALPHA_SCALE", 0xD1C) \
    X("GL_ALPHA_BIAS", 0xD1D) \
    X("GL_DEPTH_SCALE", 0xD1E) \
    X("GL_DEPTH_BIAS", 0xD1F) \
    X("GL_PIXEL_MAP_S_TO_S_SIZE", 0xCB1) \
    X("GL_PIXEL_MAP_I_TO_I_SIZE", 0xCB0) \
    X("GL_PIXEL_MAP_I_TO_R_SIZE", 0xCB2) \
    X("GL_PIXEL_MAP_I_TO_G_SIZE", 0xCB3) \
    X("GL_PIXEL_MAP_I_TO_B_SIZE", 0xCB4) \
    X("GL_PIXEL_MAP_I_TO_A_SIZE", 0xCB5) \
    X("GL_PIXEL_MAP_R_TO_R_SIZE", 0xCB6) \
    X("GL_PIXEL_MAP_G_TO_G_SIZE", 0xCB7) \
    X("GL_PIXEL_MAP_B_TO_B_SIZE", 0xCB8) \
    X("GL_PIXEL_MAP_A_TO_A_SIZE", 0xCB9) \
    X("GL_PIXEL_MAP_S_TO_S", 0xC71) \
    X("GL_PIXEL_MAP_I_TO_I", 0xC70) \
    X("GL_PIXEL_MAP_I_TO_R", 0xC72) \
    X("GL_PIXEL_MAP_I_TO_G", 0xC73) \
    X("GL_PIXEL_MAP_I_TO_B", 0xC74) \
    X("GL_PIXEL_MAP_I_TO_A", 0xC75) \
    X("GL_PIXEL_MAP_R_TO_R", 0xC76) \
    X("GL_PIXEL_MAP_G_TO_G", 0xC77) \
    X("GL_PIXEL_MAP_B_TO_B", 0xC78) \
    X("GL_PIXEL_MAP_A_TO_A", 0xC79) \
    X("GL_PACK_ALIGNMENT", 0xD05) \
    X("GL_PACK_LSB_FIRST", 0xD01) \
    X("GL_PACK_ROW_LENGTH", 0xD02) \
    X("GL_PACK_SKIP_PIXELS", 0xD04) \
    X("GL_PACK_SKIP_ROWS", 0xD03) \
    X("GL_PACK_SWAP_BYTES", 0xD00) \
    X("GL_UNPACK_ALIGNMENT", 0xCF5) \
    X("GL_UNPACK_LSB_FIRST", 0xCF1) \
    X("GL_UNPACK_ROW_LENGTH", 0xCF2) \
    X("GL_UNPACK_SKIP_PIXELS", 0xCF4) \
    X("GL_UNPACK_SKIP_ROWS", 0xCF3) \
    X("GL_UNPACK_SWAP_BYTES", 0xCF0) \
    X("GL_ZOOM_X", 0xD16) \
    X("GL_ZOOM_Y", 0xD17) \
    X("GL_TEXTURE_ENV", 0x2300) \
    X("GL_TEXTURE_ENV_MODE", 0x2200) \
    X("GL_TEXTURE_1D", 0xDE0) \
    X("GL_TEXTURE_2D", 0xDE1) \
    X("GL_TEXTURE_WRAP_S", 0x2802) \
    X("GL_TEXTURE_WRAP_T", 0x2803) \
    X("GL_TEXTURE_MAG_FILTER", 0x2800) \
    X("GL_TEXTURE_MIN_FILTER", 0x2801) \
    X("GL_TEXTURE_ENV_COLOR", 0x2201) \
    X("GL_TEXTURE_GEN_S", 0xC60) \
    X("GL_TEXTURE_GEN_T", 0xC61) \
    X("GL_TEXTURE_GEN_R", 0xC62) \
    X("GL_TEXTURE_GEN_Q", 0xC63) \
    X("GL_TEXTURE_GEN_MODE", 0x2500) \
    X("GL_TEXTURE_BORDER_COLOR", 0x1004) \
    X("GL_TEXTURE_WIDTH", 0x1000) \
    X("GL_TEXTURE_HEIGHT", 0x1001) \
    X("GL_TEXTURE_BORDER", 0x1005) \
    X("GL_TEXTURE_RED_SIZE", 0x805C) \
    X("GL_TEXTURE_GREEN_SIZE", 0x805D) \
    X("GL_TEXTURE_BLUE_SIZE", 0x805E) \
    X("GL_TEXTURE_ALPHA_SIZE", 0x805F) \
    X("GL_TEXTURE_LUMINANCE_SIZE", 0x8060) \
    X("GL_TEXTURE_INTENSITY_SIZE", 0x8061) \
    X("GL_NEAREST_MIPMAP_NEAREST", 0x2700) \
    X("GL_NEAREST_MIPMAP_LINEAR", 0x2702) \
    X("GL_LINEAR_MIPMAP_NEAREST", 0x2701) \
    X("GL_LINEAR_MIPMAP_LINEAR", 0x2703) \
    X("GL_OBJECT_LINEAR", 0x2401) \
    X("GL_OBJECT_PLANE", 0x2501) \
    X("GL_EYE_LINEAR", 0x2400) \
    X("GL_EYE_PLANE", 0x2502) \
    X("GL_SPHERE_MAP", 0x2402) \
    X("GL_DECAL", 0x2101) \
    X("GL_MODULATE", 0x2100) \
    X("GL_NEAREST", 0x2600) \
    X("GL_REPEAT", 0x2901) \
    X("GL_CLAMP", 0x2900) \
    X("GL_S", 0x2000) \
    X("GL_T", 0x2001) \
    X("GL_R", 0x2002) \
    X("GL_Q", 0x2003) \
    X("GL_VENDOR", 0x1F00) \
    X("GL_RENDERER", 0x1F01) \
    X("GL_VERSION", 0x1F02) \
    X("GL_EXTENSIONS", 0x1F03) \
    X("GL_NO_ERROR", 0x0) \
    X("GL_INVALID_ENUM", 0x500) \
    X("GL_INVALID_VALUE", 0x501) \
    X("GL_INVALID_OPERATION", 0x502) \
    X("GL_STACK_OVERFLOW", 0x503) \
    X("GL_STACK_UNDERFLOW", 0x504) \
    X("GL_OUT_OF_MEMORY", 0x505) \
    X("GL_CURRENT_BIT", 0x1) \
    X("GL_POINT_BIT", 0x2) \
    X("GL_LINE_BIT", 0x4) \
    X("GL_POLYGON_BIT", 0x8) \
    X("GL_POLYGON_STIPPLE_BIT", 0x10) \
    X("GL_PIXEL_MODE_BIT", 0x20) \
    X("GL_LIGHTING_BIT", 0x40) \
    X("GL_FOG_BIT", 0x80) \
    X("GL_DEPTH_BUFFER_BIT", 0x100) \
    X("GL_ACCUM_BUFFER_BIT", 0x200) \
    X("GL_STENCIL_BUFFER_BIT", 0x400) \
    X("GL_VIEWPORT_BIT", 0x800) \
    X("GL_TRANSFORM_BIT", 0x1000) \
    X("GL_ENABLE_BIT", 0x2000) \
    X("GL_COLOR_BUFFER_BIT", 0x4000) \
    X("GL_HINT_BIT", 0x8000) \
    X("GL_EVAL_BIT", 0x10000) \
    X("GL_LIST_BIT", 0x20000) \
    X("GL_TEXTURE_BIT", 0x40000) \
    X("GL_SCISSOR_BIT", 0x80000) \
    X("GL_ALL_ATTRIB_BITS", 0xFFFFF) \
    X("GL_PROXY_TEXTURE_1D", 0x8063) \
    X("GL_PROXY_TEXTURE_2D", 0x8064) \
    X("GL_TEXTURE_PRIORITY", 0x8066) \
    X("GL_TEXTURE_RESIDENT", 0x8067) \
    X("GL_TEXTURE_BINDING_1D", 0x8068) \
    X("GL_TEXTURE_BINDING_2D", 0x8069) \
    X("GL_TEXTURE_INTERNAL_FORMAT", 0x1003) \
    X("GL_ALPHA4", 0x803B) \
    X("GL_ALPHA8", 0x803C) \
    X("GL_ALPHA12", 0x803D) \
    X("GL_ALPHA16", 0x803E) \
    X("GL_LUMINANCE4", 0x803F) \
    X("GL_LUMINANCE8", 0x8040) \
    X("GL_LUMINANCE12", 0x8041) \
    X("GL_LUMINANCE16", 0x8042) \
    X("GL_LUMINANCE4_ALPHA4", 0x8043) \
    X("GL_LUMINANCE6_ALPHA2", 0x8044) \
    X("GL_LUMINANCE8_ALPHA8", 0x8045) \
    X("GL_LUMINANCE12_ALPHA4", 0x8046) \
    X("GL_LUMINANCE12_ALPHA12", 0x8047) \
    X("GL_LUMINANCE16_ALPHA16", 0x8048) \
    X("GL_INTENSITY", 0x8049) \
    X("GL_INTENSITY4", 0x804A) \
    X("GL_INTENSITY8", 0x804B) \
    X("GL_INTENSITY12", 0x804C) \
    X("GL_INTENSITY16", 0x804D) \
    X("GL_R3_G3_B2", 0x2A10) \
    X("GL_RGB4", 0x804F) \
    X("GL_RGB5", 0x8050) \
    X("GL_RGB8", 0x8051) \
    X("GL_RGB10", 0x8052) \
    X("GL_RGB12", 0x8053) \
    X("GL_RGB16", 0x8054) \
    X("GL_RGBA2", 0x8055) \
    X("GL_RGBA4", 0x8056) \
    X("GL_RGB5_A1", 0x8057) \
    X("GL_RGBA8", 0x8058) \
    X("GL_RGB10_A2", 0x8059) \
    X("GL_RGBA12", 0x805A) \
    X("GL_RGBA16", 0x805B) \
    X("GL_CLIENT_PIXEL_STORE_BIT", 0x1) \
    X("GL_CLIENT_VERTEX_ARRAY_BIT", 0x2) \
    X("GL_CLIENT_ALL_ATTRIB_BITS", 0xFFFFFFFF) \
    X("GL_EXT_vertex_array", 0x1) \
    X("GL_EXT_bgra", 0x1) \
    X("GL_EXT_paletted_texture", 0x1) \
    X("GL_VERTEX_ARRAY_EXT", 0x8074) \
    X("GL_NORMAL_ARRAY_EXT", 0x8075) \
    X("GL_COLOR_ARRAY_EXT", 0x8076) \
    X("GL_INDEX_ARRAY_EXT", 0x8077) \
    X("GL_TEXTURE_COORD_ARRAY_EXT", 0x8078) \
    X("GL_EDGE_FLAG_ARRAY_EXT", 0x8079) \
    X("GL_VERTEX_ARRAY_SIZE_EXT", 0x807A) \
    X("GL_VERTEX_ARRAY_TYPE_EXT", 0x807B) \
    X("GL_VERTEX_ARRAY_STRIDE_EXT", 0x807C) \
    X("GL_VERTEX_ARRAY_COUNT_EXT", 0x807D) \
    X("GL_NORMAL_ARRAY_TYPE_EXT", 0x807E) \
    X("GL_NORMAL_ARRAY_STRIDE_EXT", 0x807F) \
    X("GL_NORMAL_ARRAY_COUNT_EXT", 0x8080) \
    X("GL_COLOR_ARRAY_SIZE_EXT", 0x8081) \
    X("GL_COLOR_ARRAY_TYPE_EXT", 0x8082) \
    X("GL_COLOR_ARRAY_STRIDE_EXT", 0x8083) \
    X("GL_COLOR_ARRAY_COUNT_EXT", 0x8084) \
    X("GL_INDEX_ARRAY_TYPE_EXT", 0x8085) \
    X("GL_INDEX_ARRAY_STRIDE_EXT", 0x8086) \
    X("GL_INDEX_ARRAY_COUNT_EXT", 0x8087) \
    X("GL_TEXTURE_COORD_ARRAY_SIZE_EXT", 0x8088) \
    X("GL_TEXTURE_COORD_ARRAY_TYPE_EXT", 0x8089) \
    X("GL_TEXTURE_COORD_ARRAY_STRIDE_EXT", 0x808A) \
    X("GL_TEXTURE_COORD_ARRAY_COUNT_EXT", 0x808B) \
    X("GL_EDGE_FLAG_ARRAY_STRIDE_EXT", 0x808C) \
    X("GL_EDGE_FLAG_ARRAY_COUNT_EXT", 0x808D) \
    X("GL_VERTEX_ARRAY_POINTER_EXT", 0x808E) \
    X("GL_NORMAL_ARRAY_POINTER_EXT", 0x808F) \
    X("GL_COLOR_ARRAY_POINTER_EXT", 0x8090) \
    X("GL_INDEX_ARRAY_POINTER_EXT", 0x8091) \
    X("GL_TEXTURE_COORD_ARRAY_POINTER_EXT", 0x8092) \
    X("GL_EDGE_FLAG_ARRAY_POINTER_EXT", 0x8093) \
    X("GL_BGR_EXT", 0x80E0) \
    X("GL_BGRA_EXT", 0x80E1) \
    X("GL_COLOR_INDEX1_EXT", 0x80E2) \
    X("GL_COLOR_INDEX2_EXT", 0x80E3) \
    X("GL_COLOR_INDEX4_EXT", 0x80E4) \
    X("GL_COLOR_INDEX8_EXT", 0x80E5) \
    X("GL_COLOR_INDEX12_EXT", 0x80E6) \
    X("GL_COLOR_INDEX16_EXT", 0x80E7) \
    X("GL_LOGIC_OP", 0xBF1) \
    X("GL_TEXTURE_COMPONENTS", 0x1003)

// ZORVIK_OPENGL_SCRIPT_FUNCTIONS(X): X(function, declaration), in registration order.
#define ZORVIK_OPENGL_SCRIPT_FUNCTIONS(X) \
    X(glAccum, "void glAccum (GLenum op, GLfloat value) ") \
    X(glAlphaFunc, "void glAlphaFunc (GLenum func, GLclampf ref) ") \
    X(glArrayElement, "void glArrayElement (GLint i) ") \
    X(glBegin, "void glBegin (GLenum mode) ") \
    X(glBindTexture, "void glBindTexture (GLenum target, GLuint texture) ") \
    X(glBlendFunc, "void glBlendFunc (GLenum sfactor, GLenum dfactor) ") \
    X(glCallList, "void glCallList (GLuint list) ") \
    X(glClear, "void glClear (GLbitfield mask) ") \
    X(glClearAccum, "void glClearAccum (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) ") \
    X(glClearColor, "void glClearColor (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) ") \
    X(glClearDepth, "void glClearDepth (GLclampd depth) ") \
    X(glClearIndex, "void glClearIndex (GLfloat c) ") \
    X(glClearStencil, "void glClearStencil (GLint s) ") \
    X(glColor3b, "void glColor3b (GLbyte red, GLbyte green, GLbyte blue) ") \
    X(glColor3d, "void glColor3d (GLdouble red, GLdouble green, GLdouble blue) ") \
    X(glColor3f, "void glColor3f (GLfloat red, GLfloat green, GLfloat blue) ") \
    X(glColor3i, "void glColor3i (GLint red, GLint green, GLint blue) ") \
    X(glColor3s, "void glColor3s (GLshort red, GLshort green, GLshort blue) ") \
    X(glColor3ub, "void glColor3ub (GLubyte red, GLubyte green, GLubyte blue) ") \
    X(glColor3ui, "void glColor3ui (GLuint red, GLuint green, GLuint blue) ") \
    X(glColor3us, "void glColor3us (GLushort red, GLushort green, GLushort blue) ") \
    X(glColor4b, "void glColor4b (GLbyte red, GLbyte green, GLbyte blue, GLbyte alpha) ") \
    X(glColor4d, "void glColor4d (GLdouble red, GLdouble green, GLdouble blue, GLdouble alpha) ") \
    X(glColor4f, "void glColor4f (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) ") \
    X(glColor4i, "void glColor4i (GLint red, GLint green, GLint blue, GLint alpha) ") \
    X(glColor4s, "void glColor4s (GLshort red, GLshort green, GLshort blue, GLshort alpha) ") \
    X(glColor4ub, "void glColor4ub (GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha) ") \
    X(glColor4ui, "void glColor4ui (GLuint red, GLuint green, GLuint blue, GLuint alpha) ") \
    X(glColor4us, "void glColor4us (GLushort red, GLushort green, GLushort blue, GLushort alpha) ") \
    X(glColorMask, "void glColorMask (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha) ") \
    X(glColorMaterial, "void glColorMaterial (GLenum face, GLenum mode) ") \
    X(glCopyPixels, "void glCopyPixels (GLint x, GLint y, GLsizei width, GLsizei height, GLenum type) ") \
    X(glCopyTexImage1D, "void glCopyTexImage1D (GLenum target, GLint level, GLenum internalformat, GLint x, GLint y, GLsizei width, GLint border) ") \
    X(glCopyTexImage2D, "void glCopyTexImage2D (GLenum target, GLint level, GLenum internalformat, GLint x, GLint y, GLsizei width, GLsizei height, GLint border) ") \
    X(glCopyTexSubImage1D, "void glCopyTexSubImage1D (GLenum target, GLint level, GLint xoffset, GLint x, GLint y, GLsizei width) ") \
    X(glCopyTexSubImage2D, "void glCopyTexSubImage2D (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height) ") \
    X(glCullFace, "void glCullFace (GLenum mode) ") \
    X(glDeleteLists, "void glDeleteLists (GLuint list, GLsizei range) ") \
    X(glDepthFunc, "void glDepthFunc (GLenum func) ") \
    X(glDepthMask, "void glDepthMask (GLboolean flag) ") \
    X(glDepthRange, "void glDepthRange (GLclampd near_val, GLclampd far_val) ") \
    X(glDisable, "void glDisable (GLenum cap) ") \
    X(glDisableClientState, "void glDisableClientState (GLenum cap) ") \
    X(glDrawArrays, "void glDrawArrays (GLenum mode, GLint first, GLsizei count) ") \
    X(glDrawBuffer, "void glDrawBuffer (GLenum mode) ") \
    X(glEdgeFlag, "void glEdgeFlag (GLboolean flag) ") \
    X(glEnable, "void glEnable (GLenum cap) ") \
    X(glEnableClientState, "void glEnableClientState (GLenum cap) ") \
    X(glEnd, "void glEnd (void) ") \
    X(glEndList, "void glEndList (void) ") \
    X(glEvalCoord1d, "void glEvalCoord1d (GLdouble u) ") \
    X(glEvalCoord1f, "void glEvalCoord1f (GLfloat u) ") \
    X(glEvalCoord2d, "void glEvalCoord2d (GLdouble u, GLdouble v) ") \
    X(glEvalCoord2f, "void glEvalCoord2f (GLfloat u, GLfloat v) ") \
    X(glEvalMesh1, "void glEvalMesh1 (GLenum mode, GLint i1, GLint i2) ") \
    X(glEvalMesh2, "void glEvalMesh2 (GLenum mode, GLint i1, GLint i2, GLint j1, GLint j2) ") \
    X(glEvalPoint1, "void glEvalPoint1 (GLint i) ") \
    X(glEvalPoint2, "void glEvalPoint2 (GLint i, GLint j) ") \
    X(glFinish, "void glFinish (void) ") \
    X(glFlush, "void glFlush (void) ") \
    X(glFogf, "void glFogf (GLenum pname, GLfloat param) ") \
    X(glFogi, "void glFogi (GLenum pname, GLint param) ") \
    X(glFrontFace, "void glFrontFace (GLenum mode) ") \
    X(glFrustum, "void glFrustum (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near_val, GLdouble far_val) ") \
    X(glGenLists, "GLuint glGenLists (GLsizei range) ") \
    X(glGetError, "GLenum glGetError (void) ") \
    X(glHint, "void glHint (GLenum target, GLenum mode) ") \
    X(glIndexMask, "void glIndexMask (GLuint mask) ") \
    X(glIndexd, "void glIndexd (GLdouble c) ") \
    X(glIndexf, "void glIndexf (GLfloat c) ") \
    X(glIndexi, "void glIndexi (GLint c) ") \
    X(glIndexs, "void glIndexs (GLshort c) ") \
    X(glIndexub, "void glIndexub (GLubyte c) ") \
    X(glInitNames, "void glInitNames (void) ") \
    X(glIsEnabled, "GLboolean glIsEnabled (GLenum cap) ") \
    X(glIsList, "GLboolean glIsList (GLuint list) ") \
    X(glIsTexture, "GLboolean glIsTexture (GLuint texture) ") \
    X(glLightModelf, "void glLightModelf (GLenum pname, GLfloat param) ") \
    X(glLightModeli, "void glLightModeli (GLenum pname, GLint param) ") \
    X(glLightf, "void glLightf (GLenum light, GLenum pname, GLfloat param) ") \
    X(glLighti, "void glLighti (GLenum light, GLenum pname, GLint param) ") \
    X(glLineStipple, "void glLineStipple (GLint factor, GLushort pattern) ") \
    X(glLineWidth, "void glLineWidth (GLfloat width) ") \
    X(glListBase, "void glListBase (GLuint base) ") \
    X(glLoadIdentity, "void glLoadIdentity (void) ") \
    X(glLoadName, "void glLoadName (GLuint name) ") \
    X(glLogicOp, "void glLogicOp (GLenum opcode) ") \
    X(glMapGrid1d, "void glMapGrid1d (GLint un, GLdouble u1, GLdouble u2) ") \
    X(glMapGrid1f, "void glMapGrid1f (GLint un, GLfloat u1, GLfloat u2) ") \
    X(glMapGrid2d, "void glMapGrid2d (GLint un, GLdouble u1, GLdouble u2, GLint vn, GLdouble v1, GLdouble v2) ") \
    X(glMapGrid2f, "void glMapGrid2f (GLint un, GLfloat u1, GLfloat u2, GLint vn, GLfloat v1, GLfloat v2) ") \
    X(glMaterialf, "void glMaterialf (GLenum face, GLenum pname, GLfloat param) ") \
    X(glMateriali, "void glMateriali (GLenum face, GLenum pname, GLint param) ") \
    X(glMatrixMode, "void glMatrixMode (GLenum mode) ") \
    X(glNewList, "void glNewList (GLuint list, GLenum mode) ") \
    X(glNormal3b, "void glNormal3b (GLbyte nx, GLbyte ny, GLbyte nz) ") \
    X(glNormal3d, "void glNormal3d (GLdouble nx, GLdouble ny, GLdouble nz) ") \
    X(glNormal3f, "void glNormal3f (GLfloat nx, GLfloat ny, GLfloat nz) ") \
    X(glNormal3i, "void glNormal3i (GLint nx, GLint ny, GLint nz) ") \
    X(glNormal3s, "void glNormal3s (GLshort nx, GLshort ny, GLshort nz) ") \
    X(glOrtho, "void glOrtho (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near_val, GLdouble far_val) ") \
    X(glPassThrough, "void glPassThrough (GLfloat token) ") \
    X(glPixelStoref, "void glPixelStoref (GLenum pname, GLfloat param) ") \
    X(glPixelStorei, "void glPixelStorei (GLenum pname, GLint param) ") \
    X(glPixelTransferf, "void glPixelTransferf (GLenum pname, GLfloat param) ") \
    X(glPixelTransferi, "void glPixelTransferi (GLenum pname, GLint param) ") \
    X(glPixelZoom, "void glPixelZoom (GLfloat xfactor, GLfloat yfactor) ") \
    X(glPointSize, "void glPointSize (GLfloat size) ") \
    X(glPolygonMode, "void glPolygonMode (GLenum face, GLenum mode) ") \
    X(glPolygonOffset, "void glPolygonOffset (GLfloat factor, GLfloat units) ") \
    X(glPopAttrib, "void glPopAttrib (void) ") \
    X(glPopClientAttrib, "void glPopClientAttrib (void) ") \
    X(glPopMatrix, "void glPopMatrix (void) ") \
    X(glPopName, "void glPopName (void) ") \
    X(glPushAttrib, "void glPushAttrib (GLbitfield mask) ") \
    X(glPushClientAttrib, "void glPushClientAttrib (GLbitfield mask) ") \
    X(glPushMatrix, "void glPushMatrix (void) ") \
    X(glPushName, "void glPushName (GLuint name) ") \
    X(glRasterPos2d, "void glRasterPos2d (GLdouble x, GLdouble y) ") \
    X(glRasterPos2f, "void glRasterPos2f (GLfloat x, GLfloat y) ") \
    X(glRasterPos2i, "void glRasterPos2i (GLint x, GLint y) ") \
    X(glRasterPos2s, "void glRasterPos2s (GLshort x, GLshort y) ") \
    X(glRasterPos3d, "void glRasterPos3d (GLdouble x, GLdouble y, GLdouble z) ") \
    X(glRasterPos3f, "void glRasterPos3f (GLfloat x, GLfloat y, GLfloat z) ") \
    X(glRasterPos3i, "void glRasterPos3i (GLint x, GLint y, GLint z) ") \
    X(glRasterPos3s, "void glRasterPos3s (GLshort x, GLshort y, GLshort z) ") \
    X(glRasterPos4d, "void glRasterPos4d (GLdouble x, GLdouble y, GLdouble z, GLdouble w) ") \
    X(glRasterPos4f, "void glRasterPos4f (GLfloat x, GLfloat y, GLfloat z, GLfloat w) ") \
    X(glRasterPos4i, "void glRasterPos4i (GLint x, GLint y, GLint z, GLint w) ") \
    X(glRasterPos4s, "void glRasterPos4s (GLshort x, GLshort y, GLshort z, GLshort w) ") \
    X(glReadBuffer, "void glReadBuffer (GLenum mode) ") \
    X(glRectd, "void glRectd (GLdouble x1, GLdouble y1, GLdouble x2, GLdouble y2) ") \
    X(glRectf, "void glRectf (GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2) ") \
    X(glRecti, "void glRecti (GLint x1, GLint y1, GLint x2, GLint y2) ") \
    X(glRects, "void glRects (GLshort x1, GLshort y1, GLshort x2, GLshort y2) ") \
    X(glRenderMode, "GLint glRenderMode (GLenum mode) ") \
    X(glRotated, "void glRotated (GLdouble angle, GLdouble x, GLdouble y, GLdouble z) ") \
    X(glRotatef, "void glRotatef (GLfloat angle, GLfloat x, GLfloat y, GLfloat z) ") \
    X(glScaled, "void glScaled (GLdouble x, GLdouble y, GLdouble z) ") \
    X(glScalef, "void glScalef (GLfloat x, GLfloat y, GLfloat z) ") \
    X(glScissor, "void glScissor (GLint x, GLint y, GLsizei width, GLsizei height) ") \
    X(glShadeModel, "void glShadeModel (GLenum mode) ") \
    X(glStencilFunc, "void glStencilFunc (GLenum func, GLint ref, GLuint mask) ") \
    X(glStencilMask, "void glStencilMask (GLuint mask) ") \
    X(glStencilOp, "void glStencilOp (GLenum fail, GLenum zfail, GLenum zpass) ") \
    X(glTexCoord1d, "void glTexCoord1d (GLdouble s) ") \
    X(glTexCoord1f, "void glTexCoord1f (GLfloat s) ") \
    X(glTexCoord1i, "void glTexCoord1i (GLint s) ") \
    X(glTexCoord1s, "void glTexCoord1s (GLshort s) ") \
    X(glTexCoord2d, "void glTexCoord2d (GLdouble s, GLdouble t) ") \
    X(glTexCoord2f, "void glTexCoord2f (GLfloat s, GLfloat t) ") \
    X(glTexCoord2i, "void glTexCoord2i (GLint s, GLint t) ") \
    X(glTexCoord2s, "void glTexCoord2s (GLshort s, GLshort t) ") \
    X(glTexCoord3d, "void glTexCoord3d (GLdouble s, GLdouble t, GLdouble r) ") \
    X(glTexCoord3f, "void glTexCoord3f (GLfloat s, GLfloat t, GLfloat r) ") \
    X(glTexCoord3i, "void glTexCoord3i (GLint s, GLint t, GLint r) ") \
    X(glTexCoord3s, "void glTexCoord3s (GLshort s, GLshort t, GLshort r) ") \
    X(glTexCoord4d, "void glTexCoord4d (GLdouble s, GLdouble t, GLdouble r, GLdouble q) ") \
    X(glTexCoord4f, "void glTexCoord4f (GLfloat s, GLfloat t, GLfloat r, GLfloat q) ") \
    X(glTexCoord4i, "void glTexCoord4i (GLint s, GLint t, GLint r, GLint q) ") \
    X(glTexCoord4s, "void glTexCoord4s (GLshort s, GLshort t, GLshort r, GLshort q) ") \
    X(glTexEnvf, "void glTexEnvf (GLenum target, GLenum pname, GLfloat param) ") \
    X(glTexEnvi, "void glTexEnvi (GLenum target, GLenum pname, GLint param) ") \
    X(glTexGend, "void glTexGend (GLenum coord, GLenum pname, GLdouble param) ") \
    X(glTexGenf, "void glTexGenf (GLenum coord, GLenum pname, GLfloat param) ") \
    X(glTexGeni, "void glTexGeni (GLenum coord, GLenum pname, GLint param) ") \
    X(glTexParameterf, "void glTexParameterf (GLenum target, GLenum pname, GLfloat param) ") \
    X(glTexParameteri, "void glTexParameteri (GLenum target, GLenum pname, GLint param) ") \
    X(glTranslated, "void glTranslated (GLdouble x, GLdouble y, GLdouble z) ") \
    X(glTranslatef, "void glTranslatef (GLfloat x, GLfloat y, GLfloat z) ") \
    X(glVertex2d, "void glVertex2d (GLdouble x, GLdouble y) ") \
    X(glVertex2f, "void glVertex2f (GLfloat x, GLfloat y) ") \
    X(glVertex2i, "void glVertex2i (GLint x, GLint y) ") \
    X(glVertex2s, "void glVertex2s (GLshort x, GLshort y) ") \
    X(glVertex3d, "void glVertex3d (GLdouble x, GLdouble y, GLdouble z) ") \
    X(glVertex3f, "void glVertex3f (GLfloat x, GLfloat y, GLfloat z) ") \
    X(glVertex3i, "void glVertex3i (GLint x, GLint y, GLint z) ") \
    X(glVertex3s, "void glVertex3s (GLshort x, GLshort y, GLshort z) ") \
    X(glVertex4d, "void glVertex4d (GLdouble x, GLdouble y, GLdouble z, GLdouble w) ") \
    X(glVertex4f, "void glVertex4f (GLfloat x, GLfloat y, GLfloat z, GLfloat w) ") \
    X(glVertex4i, "void glVertex4i (GLint x, GLint y, GLint z, GLint w) ") \
    X(glVertex4s, "void glVertex4s (GLshort x, GLshort y, GLshort z, GLshort w) ") \
    X(glViewport, "void glViewport (GLint x, GLint y, GLsizei width, GLsizei height) ")
