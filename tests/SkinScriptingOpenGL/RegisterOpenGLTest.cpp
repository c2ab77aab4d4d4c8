/*
 * Exercises the OpenGL script binding from the script's side: the "OpenGL" extension is enabled on
 * an engine, small probes are compiled against it, and their results are compared with known
 * numbers or with GL state read natively. Some tests look only at what the engine knows, such as
 * counts, declarations, constants and names that must be missing. Others run calls with and
 * without a current context. The extension must be enabled before a probe that uses GL names can
 * build, and the context object must stay alive while native code reads the state back.
 */
#include "SkinScriptingOpenGL/OpenGLScriptFixture.h"

#include <GL/gl.h>

#include <vector>

using namespace ZorvikTests;

namespace {

using RegisterOpenGLTest = COpenGLScriptFixture;

// A snapshot of one engine's totals. The engine has registrations of its own, so only the
// difference between two snapshots says what the binding added.
struct CCounts {
    AngelScript::asUINT typedefs, constants, functions;
};

// The GL constants are registered as global properties, which is why the property count stands for
// them.
CCounts CountRegistered(AngelScript::asIScriptEngine* script)
{
    return {script->GetTypedefCount(), script->GetGlobalPropertyCount(), script->GetGlobalFunctionCount()};
}

// Any refused declaration would leave the engine refusing every build ("Invalid configuration"):
// a module built afterwards shows that all of them were taken.
TEST_F(RegisterOpenGLTest, RegistersTheWholeBindingOnceIntoEachEngine)
{
    const CCounts before = CountRegistered(Script());
    ASSERT_TRUE(engine.EnableExtension("OpenGL"));
    const CCounts after = CountRegistered(Script());
    // Exact numbers and not lower bounds, so one declaration lost or added is noticed. A
    // deliberate change to the binding has to change them too, including the 572 repeated for the
    // second engine below.
    EXPECT_EQ(after.typedefs - before.typedefs, 14u);
    EXPECT_EQ(after.constants - before.constants, 572u);
    EXPECT_EQ(after.functions - before.functions, 187u);
    EXPECT_GE(BuildProbe("void probe() { glBegin(GL_TRIANGLES); glEnd(); }"), 0);
    EXPECT_STREQ(Script()->GetDefaultNamespace(), "");

    EXPECT_TRUE(engine.EnableExtension("OpenGL"));
    EXPECT_EQ(CountRegistered(Script()).functions, after.functions) << "a second request registers nothing";

    // Registration must be remembered for an engine and not for the process: with one shared flag
    // this second engine would gain 0 constants and not 572. The fixture does not manage this
    // engine, so the test initializes and disconnects it itself.
    Zorvik::AppEngineAngelScript::CASAppScriptEngine other;
    ASSERT_TRUE(other.Init());
    AngelScript::asIScriptEngine* otherScript = other.GetHost().GetEngine();
    const CCounts fresh = CountRegistered(otherScript);
    ASSERT_TRUE(other.EnableExtension("OpenGL"));
    EXPECT_EQ(CountRegistered(otherScript).constants - fresh.constants, 572u) << "a new skin's engine registers again";
    other.Disconnect();
}

TEST_F(RegisterOpenGLTest, DeclaresTheFunctionsWithTheirGLTypes)
{
    ASSERT_TRUE(engine.EnableExtension("OpenGL"));
    // The lookup parses the declaration, so it yields null both when no function matches and when
    // a type name such as GLclampf is unknown to the engine. The samples cover calls with and
    // without results or arguments, and the array parameters of the light and material calls.
    for (const char* declaration :
         {"void glAccum(GLenum, GLfloat)", "void glEnd()", "GLboolean glIsEnabled(GLenum)", "GLuint glGenLists(GLsizei)",
          "GLenum glGetError()", "GLint glRenderMode(GLenum)", "void glViewport(GLint, GLint, GLsizei, GLsizei)",
          "void glAlphaFunc(GLenum, GLclampf)", "void glDepthRange(GLclampd, GLclampd)",
          "void glLightfv(GLenum, GLenum, const array<GLfloat>&)", "void glMaterialiv(GLenum, GLenum, const array<GLint>&)"})
        EXPECT_NE(Script()->GetGlobalFunctionByDecl(declaration), nullptr) << declaration;
}

TEST_F(RegisterOpenGLTest, ConstantsReadTheirOpenGLValues)
{
    ASSERT_TRUE(engine.EnableExtension("OpenGL"));
    // Zero is a meaningful expectation because Evaluate starts from 0xDEADBEEF, which stays in
    // place if the probe yields nothing. The two "all bits" masks are written as numbers,
    // 4294967295 being all 32 bits and 1048575 the lowest 20, so they do not follow the C header's
    // definitions. The last case compares two names inside the script and expects them to be
    // equal.
    const struct {
        const char* expression;
        std::uint32_t value;
    } cases[] = {
        {"GL_FALSE", 0},
        {"GL_NONE", 0},
        {"GL_ZERO", 0},
        {"GL_POINTS", 0},
        {"GL_NO_ERROR", 0},
        {"GL_TRUE", 1},
        {"GL_VERSION_1_1", 1},
        {"GL_ACCUM", GL_ACCUM},
        {"GL_T4F_C4F_N3F_V4F", GL_T4F_C4F_N3F_V4F},
        {"GL_LIGHT0", GL_LIGHT0},
        {"GL_DEPTH_BUFFER_BIT", GL_DEPTH_BUFFER_BIT},
        {"GL_CLIENT_VERTEX_ARRAY_BIT", GL_CLIENT_VERTEX_ARRAY_BIT},
        {"GL_CLIENT_ALL_ATTRIB_BITS", 4294967295u},
        {"GL_ALL_ATTRIB_BITS", 1048575u},
        {"GL_EXT_paletted_texture", 1},
        {"GL_VERTEX_ARRAY_EXT", 0x8074},
        {"GL_EDGE_FLAG_ARRAY_POINTER_EXT", 0x8093},
        {"GL_BGRA_EXT", 0x80E1},
        {"GL_COLOR_INDEX16_EXT", 0x80E7},
        {"GL_TEXTURE_COMPONENTS", 0x1003},
        {"GL_LOGIC_OP == GL_INDEX_LOGIC_OP ? 1 : 0", 1},
    };
    // Evaluate builds a new module under the same name for each case, so the earlier probe is
    // replaced and its function cannot clash with the next one.
    for (const auto& c : cases)
        EXPECT_EQ(Evaluate(c.expression), c.value) << c.expression;
}

TEST_F(RegisterOpenGLTest, WhatIsNotOfferedDoesNotCompile)
{
    ASSERT_TRUE(engine.EnableExtension("OpenGL"));
    // The first two probes assign to constants, which must be read-only. The others use calls the
    // binding leaves out: a vertex call taking an array, a query returning a string, a query
    // filling an array, and a GLU function.
    for (const char* code : {
             "void probe() { GL_TRIANGLES = 1; }",
             "void probe() { GL_DEPTH_BUFFER_BIT = 0; }",
             "void probe() { array<float> v = {0, 0, 0}; glVertex3fv(v); }",
             "void probe() { glGetString(GL_VENDOR); }",
             "void probe() { array<float> v(16); glGetFloatv(GL_MODELVIEW_MATRIX, v); }",
             "void probe() { gluPerspective(45, 1, 0.1, 10); }",
         })
        EXPECT_LT(BuildProbe(code), 0) << code;
}

TEST_F(RegisterOpenGLTest, AnEngineNeverAskedKnowsNoGLName)
{
    // The fixture has made the binding available, but nothing has enabled it on this engine. The
    // same probe builds in the first test, so the refusal here comes from the missing request
    // alone.
    EXPECT_LT(BuildProbe("void probe() { glBegin(GL_TRIANGLES); glEnd(); }"), 0);
}

// The buffer has four floats whatever the count, since GL writes as many as the pname has, up to
// four. The result is then cut: a spot direction fills three, and resizing to 3 drops the
// remaining -1. It needs a current context and a count of at most 4.
std::vector<GLfloat> ReadLight(GLenum light, GLenum pname, int count)
{
    std::vector<GLfloat> values(4, -1.0f);
    glGetLightfv(light, pname, values.data());
    values.resize(count);
    return values;
}

TEST_F(RegisterOpenGLTest, ScriptCallsReachTheCurrentContext)
{
    ASSERT_TRUE(engine.EnableExtension("OpenGL"));
    // GL state belongs to the context current on the thread, so what the scripts set can be read
    // back natively, but only while this object lives.
    CCurrentGLContext gl;
    ASSERT_TRUE(gl.current);
    EXPECT_EQ(Run("glEnable(GL_LIGHTING);"), "");
    EXPECT_EQ(Evaluate("glIsEnabled(GL_LIGHTING)"), 1u);
    EXPECT_EQ(Evaluate("glIsEnabled(GL_FOG)"), 0u);
    // Reads the error flag after the enable and the two queries, so a fault raised by one of them
    // would show here.
    EXPECT_EQ(Evaluate("glGetError()"), 0u);

    EXPECT_EQ(Run("array<GLfloat> red = {1, 0, 0, 1}; glLightfv(GL_LIGHT0, GL_DIFFUSE, red);"), "");
    EXPECT_EQ(ReadLight(GL_LIGHT0, GL_DIFFUSE, 4), (std::vector<GLfloat>{1, 0, 0, 1}));
    // GL transforms a spot direction by the modelview matrix when it is set. In a new context that
    // matrix is the identity, so 0, 1, 0 reads back unchanged.
    EXPECT_EQ(Run("array<GLint> direction = {0, 1, 0}; glLightiv(GL_LIGHT1, GL_SPOT_DIRECTION, direction);"), "");
    EXPECT_EQ(ReadLight(GL_LIGHT1, GL_SPOT_DIRECTION, 3), (std::vector<GLfloat>{0, 1, 0}));
    // One element is enough here: the length required follows the pname, with 4 for a colour, 3
    // for a direction and 1 for an exponent.
    EXPECT_EQ(Run("array<GLfloat> exponent = {8}; glLightfv(GL_LIGHT1, GL_SPOT_EXPONENT, exponent);"), "");
    EXPECT_EQ(ReadLight(GL_LIGHT1, GL_SPOT_EXPONENT, 1), (std::vector<GLfloat>{8}));
    EXPECT_EQ(Run("array<GLfloat> green = {0, 1, 0, 1}; glMaterialfv(GL_FRONT, GL_AMBIENT, green);"), "");
    GLfloat ambient[4] = {};
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    EXPECT_EQ(std::vector<GLfloat>(ambient, ambient + 4), (std::vector<GLfloat>{0, 1, 0, 1}));
}

// OpenGL would read past the script's array: the call is refused before it reaches GL.
TEST_F(RegisterOpenGLTest, AnArrayShorterThanThePnameReadsIsRefused)
{
    ASSERT_TRUE(engine.EnableExtension("OpenGL"));
    CCurrentGLContext gl;
    ASSERT_TRUE(gl.current);
    // Gives the light a known colour first. The refused calls below try other values, so finding
    // red afterwards proves that none of them got through.
    ASSERT_EQ(Run("array<GLfloat> red = {1, 0, 0, 1}; glLightfv(GL_LIGHT0, GL_DIFFUSE, red);"), "");
    // The arrays are too short for their pname: colours and positions need 4 values, spot
    // directions and colour indexes 3, an exponent 1. Two of them are empty, which must be refused
    // in the same way.
    for (const char* call : {
             "array<GLfloat> none; glLightfv(GL_LIGHT0, GL_DIFFUSE, none);",
             "array<GLfloat> three = {0, 0, 1}; glLightfv(GL_LIGHT0, GL_DIFFUSE, three);",
             "array<GLint> three = {0, 0, 1}; glLightiv(GL_LIGHT0, GL_POSITION, three);",
             "array<GLint> two = {0, 1}; glLightiv(GL_LIGHT0, GL_SPOT_DIRECTION, two);",
             "array<GLfloat> none; glLightfv(GL_LIGHT0, GL_SPOT_EXPONENT, none);",
             "array<GLfloat> two = {0, 1}; glMaterialfv(GL_FRONT, GL_COLOR_INDEXES, two);",
             "array<GLint> three = {0, 0, 1}; glMaterialiv(GL_FRONT, GL_EMISSION, three);",
         })
        EXPECT_EQ(Run(call), "Index out of bounds") << call;
    EXPECT_EQ(ReadLight(GL_LIGHT0, GL_DIFFUSE, 4), (std::vector<GLfloat>{1, 0, 0, 1})) << "the light is left";
    // This is GL's initial spot direction, so the array of two integers changed nothing.
    EXPECT_EQ(ReadLight(GL_LIGHT0, GL_SPOT_DIRECTION, 3), (std::vector<GLfloat>{0, 0, -1}));
}

// Scripts run by actions and timers call GL with no context current: the calls go nowhere.
TEST_F(RegisterOpenGLTest, CallsWithoutACurrentContextDoNothing)
{
    ASSERT_TRUE(engine.EnableExtension("OpenGL"));
    // An empty result means that no script exception was raised. The light call passes a full
    // array of four, so the length check is not what is being tested.
    EXPECT_EQ(Run("glBegin(GL_TRIANGLES); glVertex3f(0, 0, 0); glEnd(); glClear(GL_COLOR_BUFFER_BIT);"
                  "array<GLfloat> red = {1, 0, 0, 1}; glLightfv(GL_LIGHT0, GL_DIFFUSE, red);"),
              "");
    // Both calls must really return 0: had the probe stopped early, Evaluate's starting value
    // 0xDEADBEEF would show instead.
    EXPECT_EQ(Evaluate("glGetError()"), 0u);
    EXPECT_EQ(Evaluate("glIsEnabled(GL_LIGHTING)"), 0u);
}

TEST_F(RegisterOpenGLTest, TheAreasRegistrationHandsTheBindingToTheEngines)
{
    // The fixture has already set the same binding, so it is cleared first; otherwise the check
    // would pass without the call under test. The fixture's teardown puts back the binding found
    // at the start.
    Zorvik::AngelScriptEngine::SetOptionalScriptBinding("OpenGL", nullptr);
    Zorvik::AppEngineAngelScript::RegisterSkinScriptingOpenGL();
    EXPECT_EQ(Zorvik::AngelScriptEngine::GetOptionalScriptBinding("OpenGL"), &Zorvik::AppEngineAngelScript::RegisterOpenGL);
}

} // namespace
