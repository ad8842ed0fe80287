/*
 * Readers that turn pack files into values the tests can measure. Parsed JSON goes from readJson
 * into framesOf, whose rectangles then pick the area of a readImage picture to measure. Failures
 * come back as null or empty values, so callers check those before measuring pixels.
 */
#include "generated_pack.h"

#include <fstream>

namespace packtest {

picojson::value readJson(const std::filesystem::path& path, std::string& error)
{
    std::ifstream file(path);
    if (!file) {
        error = "cannot open " + path.string();
        return {};
    }
    picojson::value value;
    file >> value;
    // picojson's stream operator reports a syntax error by setting failbit and keeps the message
    // for get_last_error.
    if (file.fail()) {
        error = picojson::get_last_error();
        return {};
    }
    // Lets a caller reuse one string for several reads.
    error.clear();
    return value;
}

std::map<std::string, sf::IntRect> framesOf(const picojson::value& description)
{
    std::map<std::string, sf::IntRect> frames;
    // The type test comes first because picojson's contains and get need an object; a null value
    // from a failed read ends here.
    if (!description.is<picojson::object>() || !description.contains("frames") ||
        !description.get("frames").is<picojson::object>())
        return frames;
    for (const auto& [name, entry] : description.get("frames").get<picojson::object>()) {
        if (!entry.is<picojson::object>() || !entry.contains("frame"))
            continue;
        const picojson::value& f = entry.get("frame");
        bool numbers = f.is<picojson::object>();
        for (const char* key : {"x", "y", "w", "h"})
            numbers = numbers && f.contains(key) && f.get(key).is<double>();
        if (!numbers)
            continue;
        frames[name] = sf::IntRect(static_cast<int>(f.get("x").get<double>()), static_cast<int>(f.get("y").get<double>()),
                                   static_cast<int>(f.get("w").get<double>()), static_cast<int>(f.get("h").get<double>()));
    }
    return frames;
}

sf::Image readImage(const std::filesystem::path& path)
{
    sf::Image image;
    if (!image.loadFromFile(path.string()))
        return sf::Image{};
    return image;
}

double meanLuma(const sf::Image& image, const sf::IntRect& area)
{
    double sum = 0;
    double weight = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x) {
            const sf::Color c = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            const double a = c.a / 255.0;
            sum += a * (0.299 * c.r + 0.587 * c.g + 0.114 * c.b);
            // Weighting by alpha keeps clear pixels from darkening the mean: opaque white beside
            // black at alpha 128 gives 255 / 1.502, about 170.
            weight += a;
        }
    return weight > 0 ? sum / weight : 0;
}

// The comparison is strict, so threshold 254 counts just fully opaque pixels. `area` must lie
// inside the image, as getPixel checks no bounds.
int opaquePixels(const sf::Image& image, const sf::IntRect& area, int threshold)
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            if (image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a > threshold)
                ++count;
    return count;
}

} // namespace packtest
