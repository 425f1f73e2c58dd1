/*
 * Builds GL programs from pairs of shader files and keeps each under its names and defines for
 * later loads. On a miss, each stage's text is put together from a preamble and the file with its
 * includes expanded, then compiled, attached and linked. A missing file, a compile error or a link
 * error throws before anything is stored. The setters look up locations through a map in the
 * program and write to whichever program GL has in use, so call Use before Set.
 */
#include "Engine/Render/Gl.h"
#include "Engine/Render/Resources.h"

#include <fmt/format.h>

#include <sstream>
#include <stdexcept>

namespace Engine::Gl
{
namespace
{

constexpr std::string_view IncludePrefix = "#include \"";

std::string Preamble(std::string_view defines)
{
    // GLSL ES wants the version line ahead of all else, so it comes before the defines, and shader
    // files must not bring their own. Defines of "A B" add the lines "#define A" and "#define B".
    std::string text = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    std::istringstream words{std::string(defines)};
    for (std::string word; words >> word;)
        text += fmt::format("#define {}\n", word);
    return text;
}

std::string ReadSource(const std::string& file)
{
    const auto source = Resources::Read("Shaders/" + file);
    if (!source)
        throw std::runtime_error(fmt::format("The shader file {} is missing.", file));

    std::string expanded;
    std::istringstream lines(*source);
    for (std::string line; std::getline(lines, line);)
    {
        // Only a line that begins with the prefix counts; an indented include passes through as it
        // is. In a line that includes "A.glsl" the name starts at 10 and the last quote is at 16,
        // which leaves 6 characters.
        if (line.starts_with(IncludePrefix))
            expanded += ReadSource(line.substr(IncludePrefix.size(), line.rfind('"') - IncludePrefix.size()));
        else
            expanded += line + '\n';
    }
    return expanded;
}

void AttachShader(GLuint program, GLenum stage, const std::string& file, std::string_view defines)
{
    const auto source = Preamble(defines) + ReadSource(file);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint isCompiled = 0;
    char log[2048] = "";
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glAttachShader(program, shader);
    // GL only marks an attached shader for deletion, so it lives on until the program lets go of
    // it.
    glDeleteShader(shader);
    if (!isCompiled)
        throw std::runtime_error(fmt::format("The shader {} does not compile: {}", file, log));
}

GLuint Link(std::string_view vertex, std::string_view fragment, std::string_view defines)
{
    const Timed timed;
    const GLuint program = glCreateProgram();
    AttachShader(program, GL_VERTEX_SHADER, fmt::format("{}.vert", vertex), defines);
    AttachShader(program, GL_FRAGMENT_SHADER, fmt::format("{}.frag", fragment), defines);
    glLinkProgram(program);

    GLint isLinked = 0;
    char log[2048] = "";
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    if (!isLinked)
        throw std::runtime_error(fmt::format("The shaders {} and {} do not link: {}", vertex, fragment, log));
    return program;
}

} // namespace

Program& Program::Load(std::string_view vertex, std::string_view fragment, std::string_view defines)
{
    static std::map<std::string, Program, std::less<>> programs;

    // The map compares with std::less<>, so a hit is found by a view of this buffer without making
    // a string. The order of defines is part of the key: "A B" and "B A" build two programs.
    fmt::memory_buffer key;
    fmt::format_to(std::back_inserter(key), "{}|{}|{}", vertex, fragment, defines);
    if (const auto found = programs.find(std::string_view(key.data(), key.size())); found != programs.end())
        return found->second;

    Program program;
    program._handle = Link(vertex, fragment, defines);
    // Map nodes never move, so references handed out earlier stay valid as programs are added.
    return programs[fmt::to_string(key)] = std::move(program);
}

void Program::Use() const
{
    glUseProgram(_handle);
}

GLint Program::Location(std::string_view name)
{
    // A name that the program lacks is remembered as -1, which the glUniform calls ignore.
    auto found = _locations.find(name);
    if (found == _locations.end())
        found = _locations.emplace(name, glGetUniformLocation(_handle, std::string(name).c_str())).first;
    return found->second;
}

void Program::Set(std::string_view name, int value)
{
    glUniform1i(Location(name), value);
}

void Program::Set(std::string_view name, float value)
{
    glUniform1f(Location(name), value);
}

void Program::Set(std::string_view name, const Vec2& value)
{
    glUniform2f(Location(name), value.x, value.y);
}

void Program::Set(std::string_view name, const Vec3& value)
{
    glUniform3f(Location(name), value.x, value.y, value.z);
}

void Program::Set(std::string_view name, const Vec4& value)
{
    glUniform4f(Location(name), value.x, value.y, value.z, value.w);
}

void Program::Set(std::string_view name, const Color& value)
{
    // Goes out as stored, not multiplied by alpha as in Clear.
    glUniform4f(Location(name), value.R, value.G, value.B, value.A);
}

void Program::Set(std::string_view name, const Mat4& value)
{
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, &value[0][0]);
}

} // namespace Engine::Gl
