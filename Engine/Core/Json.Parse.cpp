#include "Engine/Core/Json.h"

#include <nlohmann/json.hpp>
#include <set>

namespace Engine
{
/// Builds a document from the parser's events.
class JsonBuilder final : public nlohmann::json_sax<nlohmann::json>
{
public:
    explicit JsonBuilder(JsonOptions options) : _options(options) {}

    Json Document;
    std::string Error;

    bool null() override { return Add(Json()); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t, const string_t& text) override { return Add(Json(Json::Type::Number, text)); }
    bool string(string_t& text) override { return Add(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Json::Object()); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::Array()); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override
    {
        if (_options.Strict && !_open.back().Names.insert(name).second)
            return Fail("A name is repeated");
        _open.back().Value._members.push_back({std::move(name), Json()});
        return true;
    }

    // The parser's own message quotes the input, which may hold a secret.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) override
    {
        return Fail("Malformed JSON at byte " + std::to_string(position));
    }

private:
    struct Container
    {
        Json Value;
        std::set<std::string> Names;
    };

    bool Add(Json value)
    {
        if (_open.empty())
            Document = std::move(value);
        else if (Json& parent = _open.back().Value; parent.IsArray())
            parent.Add(std::move(value));
        else
            parent._members.back().Value = std::move(value);
        return true;
    }

    bool Open(Json container)
    {
        if (std::ssize(_open) >= _options.MaxDepth)
            return Fail("The document is nested too deeply");
        _open.push_back({std::move(container), {}});
        return true;
    }

    bool Close()
    {
        Json container = std::move(_open.back().Value);
        _open.pop_back();
        return Add(std::move(container));
    }

    bool Fail(std::string error)
    {
        Error = std::move(error);
        return false;
    }

    JsonOptions _options;
    std::vector<Container> _open;
};

Parsed<Json> Json::Parse(std::string_view text, JsonOptions options)
{
    JsonBuilder builder(options);
    const bool ignoreComments = !options.Strict;
    if (!nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, ignoreComments))
        return {std::nullopt, builder.Error};
    return {std::move(builder.Document), {}};
}

Json Json::ParseOrNull(std::string_view text)
{
    return Parse(text).Value.value_or(Json());
}
} // namespace Engine
