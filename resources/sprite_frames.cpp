#include "resources/sprite_frames.h"

#include <picojson.h>

#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

constexpr std::size_t maxNesting = 100;

// picojson's own context, with two differences that keep hostile files harmless:
// a number that overflows a double is left as null instead of throwing, and nested
// objects count towards the nesting limit (not only arrays), so the recursion stays shallow.
class DescriptionContext final {
public:
    DescriptionContext(picojson::value* out, std::size_t depthLeft) : out_(out), depthLeft_(depthLeft) {}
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
        return picojson::_parse_string(out_->get<std::string>(), in);
    }
    bool parse_array_start()
    {
        if (depthLeft_ == 0)
            return false;
        --depthLeft_;
        *out_ = picojson::value(picojson::array_type, false);
        return true;
    }
    template <typename Iter> bool parse_array_item(picojson::input<Iter>& in, std::size_t)
    {
        picojson::array& items = out_->get<picojson::array>();
        items.push_back(picojson::value());
        DescriptionContext item(&items.back(), depthLeft_);
        return picojson::_parse(item, in);
    }
    bool parse_array_stop(std::size_t)
    {
        ++depthLeft_;
        return true;
    }
    bool parse_object_start()
    {
        if (depthLeft_ == 0)
            return false;
        --depthLeft_;
        *out_ = picojson::value(picojson::object_type, false);
        return true;
    }
    template <typename Iter> bool parse_object_item(picojson::input<Iter>& in, const std::string& key)
    {
        picojson::object& members = out_->get<picojson::object>();
        DescriptionContext member(&members[key], depthLeft_);
        return picojson::_parse(member, in);
    }
    bool parse_object_stop()
    {
        ++depthLeft_;
        return true;
    }

private:
    picojson::value* out_;
    std::size_t depthLeft_;
};

// Truncates toward zero; false for NaN, non-numbers and values outside the 32-bit range.
bool readCoordinate(const picojson::object& frame, const char* key, std::int32_t& result)
{
    const auto member = frame.find(key);
    if (member == frame.end() || !member->second.is<double>())
        return false;
    const double number = member->second.get<double>();
    if (!(number > -2147483649.0 && number < 2147483648.0))
        return false;
    result = static_cast<std::int32_t>(number);
    return true;
}

} // namespace

void collectFrames(const picojson::value& description, FrameMap& frames)
{
    if (!description.is<picojson::object>())
        return;
    const picojson::object& top = description.get<picojson::object>();
    const auto framesMember = top.find("frames");
    if (framesMember == top.end() || !framesMember->second.is<picojson::object>())
        return;

    for (const auto& [frameName, entry] : framesMember->second.get<picojson::object>()) {
        if (!entry.is<picojson::object>())
            continue;
        const picojson::object& entryMembers = entry.get<picojson::object>();
        const auto frameMember = entryMembers.find("frame");
        if (frameMember == entryMembers.end() || !frameMember->second.is<picojson::object>())
            continue;
        const picojson::object& rect = frameMember->second.get<picojson::object>();
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t w = 0;
        std::int32_t h = 0;
        if (readCoordinate(rect, "x", x) && readCoordinate(rect, "y", y) && readCoordinate(rect, "w", w)
            && readCoordinate(rect, "h", h))
            frames[frameName] = sf::IntRect(x, y, w, h);
    }
}

bool parseDescription(std::istream& in, picojson::value& description, std::string& error)
{
    DescriptionContext context(&description, maxNesting);
    error.clear();
    picojson::_parse(context, std::istreambuf_iterator<char>(in.rdbuf()), std::istreambuf_iterator<char>(), &error);
    return error.empty();
}
