// Feeds arbitrary bytes to the text shaper, its markup reader and the layout, as a label shows them. Rich text is
// only ever made by the app, but what it holds may come from outside (a wallet address, a balance), and plain text from
// outside (names, messages, posters' titles) goes through the same shaper and layout.
#include "Engine/Core/Services.h"
#include "Engine/Core/Text.h"
#include "Engine/Ui/Text/Font.h"
#include "Engine/Ui/Text/TextLayout.h"

#include <cstdint>
#include <cstdlib>

using namespace Engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Services services;
    static const Font* const font = Font::Load("PibboGo/Fonts/Nunito-Bold SDF");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool richText : {true, false})
    {
        const ShapedText shaped = ShapeText(text, *font, richText);
        if (shaped.Plain != Text::ToValidUtf8(shaped.Plain))
            std::abort();
        for (const ShapedGlyph& glyph : shaped.Glyphs)
            if (glyph.Byte >= shaped.Plain.size())
                std::abort();

        TextStyle style{.font = font, .size = 36, .richText = richText};
        static_cast<void>(MeasureText(shaped, style, 300));
        static_cast<void>(LayOutText(shaped, style, {{0, 0}, {300, 120}}));
        style.ellipsis = true;
        style.maxLines = 2;
        style.autoSizeMin = 12;
        static_cast<void>(LayOutText(shaped, style, {{0, 0}, {300, 120}}));
        style.wrap = false;
        style.align = Align::Right;
        static_cast<void>(LayOutText(shaped, style, {{0, 0}, {120, 40}}));
    }
    return 0;
}
