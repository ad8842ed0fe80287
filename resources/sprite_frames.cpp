/*
 * Turns the text of a sprite-sheet description into named rectangles. parseDescription builds a
 * JSON tree through DescriptionContext, collectFrames copies the well-formed entries of that tree
 * into the map, and keepFramesInside then needs the picture's size to drop the ones that do not
 * fit. A syntax error or too much nesting fails the whole parse, while a bad frame costs only
 * itself and is told to the callback.
 */
#include "resources/sprite_frames.h"

#include "resources/asset_limits.h"

#include <picojson.h>

#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

// Read one character past what excerpt() shows, so a line cut short is marked as cut.
constexpr std::size_t nearLength = 60;

// picojson's own context, with two differences that keep hostile files harmless:
// a number that overflows a double is left as null instead of throwing, and nested
// objects count towards the nesting limit (not only arrays), so the recursion stays shallow.
class DescriptionContext final {
public:
    DescriptionContext(picojson::value* out, std::size_t depthLeft, bool* tooDeep)
        : out_(out), depthLeft_(depthLeft), tooDeep_(tooDeep)
    {
    }
    DescriptionContext(const DescriptionContext&) = delete;
    DescriptionContext& operator=(const DescriptionContext&) = delete;

    bool set_null()
    {
        *out_ = picojson::value();
        return true;
    }
    bool set_bool(bool b)
    {
        *out_ = picojson::value(b);
        return true;
    }
    bool set_number(double f)
    {
        if (!std::isfinite(f))
            return false; // the parser ignores this answer: the value stays null
        *out_ = picojson::value(f);
        return true;
    }
    template <typename Iter> bool parse_string(picojson::input<Iter>& in)
    {
        *out_ = picojson::value(picojson::string_type, false);
        // Parses straight into the string held by the tree, so the text is not copied afterwards.
        return picojson::_parse_string(out_->get<std::string>(), in);
    }
    bool parse_array_start()
    {
        // The allowance is tested before it is lowered: with 1 left, an outer array opens and
        // anything nested in it finds 0 and is refused. The flag tells parseDescription that this
        // was the limit and not bad syntax.
        if (depthLeft_ == 0) {
            *tooDeep_ = true;
            return false;
        }
        --depthLeft_;
        *out_ = picojson::value(picojson::array_type, false);
        return true;
    }
    template <typename Iter> bool parse_array_item(picojson::input<Iter>& in, std::size_t)
    {
        picojson::array& items = out_->get<picojson::array>();
        items.push_back(picojson::value());
        // Made after push_back, because growing the array may move its elements. The pointer stays
        // good while this item is parsed, since the array grows again only for the next one. The
        // item gets its own copy of the lowered allowance, so brothers do not use up each other's
        // depth.
        DescriptionContext item(&items.back(), depthLeft_, tooDeep_);
        return picojson::_parse(item, in);
    }
    bool parse_array_stop(std::size_t)
    {
        ++depthLeft_;
        return true;
    }
    bool parse_object_start()
    {
        // Same count as for arrays, so [{[ uses three levels.
        if (depthLeft_ == 0) {
            *tooDeep_ = true;
            return false;
        }
        --depthLeft_;
        *out_ = picojson::value(picojson::object_type, false);
        return true;
    }
    template <typename Iter> bool parse_object_item(picojson::input<Iter>& in, const std::string& key)
    {
        picojson::object& members = out_->get<picojson::object>();
        // A new key gets a null member here and a repeated key finds the one it already has, so a
        // name never appears twice in the tree.
        DescriptionContext member(&members[key], depthLeft_, tooDeep_);
        return picojson::_parse(member, in);
    }
    bool parse_object_stop()
    {
        ++depthLeft_;
        return true;
    }

private:
    // Not owned: points at the caller's value or at an element inside its tree, which must outlive
    // this context.
    picojson::value* out_;
    std::size_t depthLeft_;
    // One flag shared by the contexts of a whole parse, so a refusal deep inside is still seen at
    // the top.
    bool* tooDeep_;
};

// Truncates toward zero; false for NaN, non-numbers and values outside the 32-bit range.
bool readCoordinate(const picojson::object& frame, const char* key, std::int32_t& result)
{
    const auto member = frame.find(key);
    if (member == frame.end() || !member->second.is<double>())
        return false;
    const double number = member->second.get<double>();
    // The bounds lie one past the 32-bit limits because the cast drops the fraction: 2147483647.9
    // is taken as 2147483647, and 2147483648 is refused. Without this test an out-of-range cast
    // would be undefined behaviour.
    if (!(number > -2147483649.0 && number < 2147483648.0))
        return false;
    result = static_cast<std::int32_t>(number);
    return true;
}

} // namespace

void collectFrames(const picojson::value& description, FrameMap& frames, const SkippedFrame& skipped)
{
    if (!description.is<picojson::object>())
        return;
    const picojson::object& top = description.get<picojson::object>();
    const auto framesMember = top.find("frames");
    // Without a "frames" object the map stays as it was and the callback hears nothing; the map is
    // not cleared here in any case.
    if (framesMember == top.end() || !framesMember->second.is<picojson::object>())
        return;

    // Calling an empty std::function throws, so the test for one is kept in this single place.
    const auto skip = [&skipped](const std::string& name, const char* why) {
        if (skipped)
            skipped(name, why);
    };
    for (const auto& [frameName, entry] : framesMember->second.get<picojson::object>()) {
        if (!entry.is<picojson::object>()) {
            skip(frameName, "is not an object");
            continue;
        }
        const picojson::object& entryMembers = entry.get<picojson::object>();
        const auto frameMember = entryMembers.find("frame");
        if (frameMember == entryMembers.end() || !frameMember->second.is<picojson::object>()) {
            skip(frameName, "has no \"frame\" object");
            continue;
        }
        const picojson::object& rect = frameMember->second.get<picojson::object>();
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t w = 0;
        std::int32_t h = 0;
        // The map is touched only once all four numbers are read, so a half-read rectangle with
        // leftover zeros cannot get in.
        if (readCoordinate(rect, "x", x) && readCoordinate(rect, "y", y) && readCoordinate(rect, "w", w)
            && readCoordinate(rect, "h", h))
            frames[frameName] = sf::IntRect(x, y, w, h);
        else
            skip(frameName, "needs x, y, w and h as numbers within 32 bits");
    }
}

void keepFramesInside(FrameMap& frames, sf::Vector2u atlasSize, const SkippedFrame& skipped)
{
    const auto atlasWidth = static_cast<std::int64_t>(atlasSize.x);
    const auto atlasHeight = static_cast<std::int64_t>(atlasSize.y);
    // The loop header has no step: a kept frame advances the iterator, and a dropped one takes the
    // next position from erase.
    for (auto frame = frames.begin(); frame != frames.end();) {
        const sf::IntRect& r = frame->second;
        const std::string where = "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", "
            + std::to_string(r.width) + ", " + std::to_string(r.height) + ")";
        std::string why;
        // 64-bit sums: the corners of a 32-bit rectangle may lie beyond the 32-bit range.
        if (r.width <= 0 || r.height <= 0)
            why = where + " is empty or negative";
        else if (r.left < 0 || r.top < 0 || std::int64_t{r.left} + r.width > atlasWidth
                 || std::int64_t{r.top} + r.height > atlasHeight)
            why = where + " is not inside the " + std::to_string(atlasSize.x) + "x" + std::to_string(atlasSize.y)
                + " picture";
        if (why.empty()) {
            ++frame;
            continue;
        }
        // Told before the erase, since the name belongs to the entry about to be destroyed.
        if (skipped)
            skipped(frame->first, why);
        frame = frames.erase(frame);
    }
}

bool parseDescription(std::string_view text, picojson::value& description, std::string& error)
{
    bool tooDeep = false;
    DescriptionContext context(&description, static_cast<std::size_t>(maxSheetNesting), &tooDeep);
    picojson::input<std::string_view::const_iterator> in(text.begin(), text.end());
    error.clear();
    // Success means that one value was read; text after it is not looked at.
    if (picojson::_parse(context, in))
        return true;
    // Taken before the loop below reads further into the text.
    const std::string line = std::to_string(in.line());
    // Tested first, because a nesting refusal also comes back as a failed parse and would
    // otherwise be reported as a syntax error.
    if (tooDeep) {
        error = "nested deeper than " + std::to_string(maxSheetNesting) + " levels at line " + line;
        return false;
    }
    // The rest of the line where the parser stopped, cut short.
    std::string near;
    for (int c = in.getc(); c != -1 && c != '\n' && near.size() <= nearLength; c = in.getc())
        near.push_back(static_cast<char>(c));
    error = "syntax error at line " + line + " near: " + excerpt(near);
    return false;
}
