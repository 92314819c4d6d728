#include "content/skin/DefaultSkin.h"

#include "engine/PngFixtures.h"
#include "engine/render/PictureFile.h"
#include "engine/render/TextRasterizer.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <vector>

using Content::DefaultSkin;
using Quorvel::Data::CardData;
using Quorvel::Data::CardFrontsData;
using Quorvel::Model::CardColor;
using Quorvel::Model::CardValue;

namespace {

// A folder of fake "PNG" files whose text says what the fake loader makes of them.
class SkinFolder {
public:
    // The process id keeps test processes running side by side out of each other's folder, and
    // emptying it first drops what an aborted run may have left. Two SkinFolders alive at once in
    // one process would share the path, and the second would wipe the first.
    SkinFolder()
        : path(std::filesystem::temp_directory_path() / ("tavorine-skin-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~SkinFolder() { std::filesystem::remove_all(path); }

    void Write(const std::string& name, const std::string& content) const {
        // The stream is a temporary, so the file is flushed and closed by the end of the statement
        // and can be read at once.
        std::ofstream(path / (name + ".png")) << content;
    }

    std::filesystem::path path;
};

// Counts calls of FakeLoad across tests, so a test that looks at it has to set it to 0 first.
int fakeLoads = 0;

// "WxH" is a picture of that size, "throw" throws, anything else cannot be read.
std::shared_ptr<Engine::Picture> FakeLoad(const std::string& file, std::string& reason) {
    ++fakeLoads;
    std::ifstream in(file);
    std::string text;
    in >> text;
    if (text == "throw") {
        throw std::runtime_error("broken");
    }
    int w = 0, h = 0;
    // "0x0" parses as well and yields an empty picture without a reason, so it is left to
    // LoadFolder to turn that one down.
    if (std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2) {
        return std::make_shared<Engine::Picture>(w, h, Engine::Picture::Pack(1, 2, 3));
    }
    reason = "fake reason";
    return nullptr;
}

} // namespace

// The height follows from the width but is not a plain 1.6 times it: 120 gives 192, while 200
// gives 319 and not 320.
TEST(DefaultSkin, BuildsAllFrontsAndTheBackAtTheCardSize) {
    const CardData skin = DefaultSkin().Build(120);
    ASSERT_NE(skin.CardBack, nullptr);
    ASSERT_NE(skin.CardFronts, nullptr);
    EXPECT_FALSE(skin.CardDataId.empty());
    EXPECT_EQ(skin.CardBack->Width(), 120);
    EXPECT_EQ(skin.CardBack->Height(), 192);
    std::set<const Engine::Picture*> fronts;
    for (std::size_t i = 0; i < CardFrontsData::FIELD_COUNT; ++i) {
        const auto& front = *skin.CardFronts->Field(i);
        ASSERT_NE(front, nullptr) << CardFrontsData::FieldNames()[i];
        EXPECT_EQ(front->Width(), 120);
        EXPECT_EQ(front->Height(), 192);
        fronts.insert(front.get());
    }
    // Counts distinct pointers, so two cards sharing one picture object would show up here.
    EXPECT_EQ(fronts.size(), 52u);

    // Built again at a new card size, the pictures follow it.
    const CardData larger = DefaultSkin().Build(200);
    EXPECT_EQ(larger.CardFronts->GetFront(CardColor::Club, CardValue::Ace)->Width(), 200);
    EXPECT_EQ(larger.CardBack->Height(), 319);
}

// A renderer keeps the painted pictures as textures only: painted again, each is the same.
TEST(DefaultSkin, PaintedPicturesPaintThemselvesAgainTheSame) {
    // Declared outside the loop so that it outlives the pictures, which may need the font when
    // they paint themselves again.
    Engine::TextRasterizer font;
    for (const bool withFont : {false, true}) {
        // A machine without a usable font still runs the round with strokes.
        if (withFont && !font.HasFont(true)) {
            continue;
        }
        // The DefaultSkin is a temporary and gone after this line, so the repainting below cannot
        // lean on it.
        const CardData skin = (withFont ? DefaultSkin(DefaultSkin::FontText(font)) : DefaultSkin()).Build(96);
        std::vector<std::shared_ptr<const Engine::Picture>> pictures{skin.CardBack};
        for (std::size_t i = 0; i < CardFrontsData::FIELD_COUNT; ++i) {
            pictures.push_back(*skin.CardFronts->Field(i));
        }
        for (const auto& picture : pictures) {
            // The copy has to be taken before ReleasePixels, as it is the reference for the
            // repainted pixels.
            const Engine::Picture painted(*picture);
            ASSERT_TRUE(picture->CanRelease());
            picture->ReleasePixels();
            ASSERT_TRUE(picture->Released());
            EXPECT_TRUE(std::equal(painted.Pixels(), painted.Pixels() + painted.Width() * painted.Height(),
                                   picture->Pixels()))
                << (withFont ? "with the font" : "with strokes");
        }
    }
}

// Fronts left for later are made at their size without pixels, paint themselves when first read
// exactly as if painted at once and say so; the back and a folder's pictures are made at once.
TEST(DefaultSkin, FrontsLeftForLaterPaintTheSamePixelsWhenFirstRead) {
    Engine::TextRasterizer font;
    DefaultSkin skin(font.HasFont(true) ? DefaultSkin::FontText(font) : Content::TextPainter());
    SkinFolder folder;
    folder.Write("Heart_1", "96x154");
    ASSERT_EQ(skin.LoadFolder(folder.path, &FakeLoad), 1);
    const std::size_t fromFolder = *CardFrontsData::FieldIndex(CardColor::Heart, CardValue::Ace);
    const DefaultSkin::Pictures now = skin.Paint(96);
    // Every other front is asked for; the first two asked are painted at once.
    std::atomic<int> asked{0};
    const DefaultSkin::Pictures later =
        skin.Paint(96, Engine::TaskRunner::Inline(), [&] { return ++asked > 2; });
    EXPECT_EQ(asked.load(), 51);
    ASSERT_NE(later.Back, nullptr);
    EXPECT_FALSE(later.Back->Released());
    EXPECT_EQ(later.FrontPainted[fromFolder], nullptr);
    EXPECT_FALSE(later.Fronts[fromFolder]->Released());
    int unpainted = 0;
    for (std::size_t i = 0; i < CardFrontsData::FIELD_COUNT; ++i) {
        const Engine::Picture& expected = *now.Fronts[i];
        const Engine::Picture& front = *later.Fronts[i];
        ASSERT_EQ(front.Width(), expected.Width());
        ASSERT_EQ(front.Height(), expected.Height());
        if (const auto& painted = later.FrontPainted[i]) {
            ++unpainted;
            EXPECT_TRUE(front.Released());
            EXPECT_FALSE(painted->load());
        }
        EXPECT_TRUE(std::equal(expected.Pixels(), expected.Pixels() + expected.Width() * expected.Height(),
                               front.Pixels()))
            << CardFrontsData::FieldNames()[i];
        if (const auto& painted = later.FrontPainted[i]) {
            EXPECT_TRUE(painted->load());
        }
    }
    EXPECT_EQ(unpainted, 49);
}

// LoadFolder sorts the 53 names (52 fronts and the back) into taken over, missing and unreadable.
// Both kinds of gap keep the painted picture, but they are logged with different words.
TEST(DefaultSkin, FolderPicturesReplaceThePaintedOnesAndGapsFallBackWithAWarning) {
    SkinFolder folder;
    folder.Write("Heart_1", "30x40");
    folder.Write("CardBack", "31x41");
    folder.Write("Club_5", "garbage");
    folder.Write("Club_6", "throw");
    folder.Write("Club_7", "0x0");
    std::filesystem::create_directories(folder.path / "Spades_King.png"); // not a file

    Platform::LogCapture log;
    DefaultSkin skin;
    EXPECT_EQ(skin.LoadFolder(folder.path, FakeLoad), 2);
    EXPECT_TRUE(log.Contains("DefaultSkin.LoadFolder - Missing picture, using the generated one : Heart_2"));
    EXPECT_TRUE(
        log.Contains("DefaultSkin.LoadFolder - Missing picture, using the generated one : Spades_King"));
    // 2 were loaded and 3 were there but unreadable, which leaves 48 missing. The directory named
    // Spades_King.png counts among the missing, not the unreadable.
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Missing picture, using the generated one"), 53 - 2 - 3);
    for (const char* name : {"Club_5", "Club_6", "Club_7"}) {
        EXPECT_TRUE(log.Contains(
            std::string("DefaultSkin.LoadFolder - Unreadable picture, using the generated one : ") + name))
            << name;
    }
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Unreadable picture"), 3);

    // The reason set by the loader is passed on at the end of the warning.
    EXPECT_TRUE(log.Contains("Unreadable picture, using the generated one : Club_5 : fake reason"));

    // Folder pictures are drawn at the card's size like the painted ones, however large the file.
    fakeLoads = 0;
    for (int width : {90, 150}) {
        const CardData built = skin.Build(width);
        EXPECT_EQ(built.CardFronts->Heart_1->Width(), width);
        // Heart_2 has no file, so its painted height is the measure for the replaced Heart_1,
        // although 30x40 has other proportions.
        EXPECT_EQ(built.CardFronts->Heart_1->Height(), built.CardFronts->Heart_2->Height());
        EXPECT_EQ(built.CardFronts->Heart_1->At(width / 2, 20), Engine::Picture::Pack(1, 2, 3));
        EXPECT_EQ(built.CardBack->Width(), width);
        // Cards whose file was unreadable or missing must still come out at the card's width.
        EXPECT_EQ(built.CardFronts->Club_5->Width(), width);
        EXPECT_EQ(built.CardFronts->Club_6->Width(), width);
        EXPECT_EQ(built.CardFronts->Spades_King->Width(), width);
        EXPECT_EQ(built.CardFronts->Heart_2->Width(), width);
    }
    // Read once: resizing the cards does not read the folder again.
    EXPECT_EQ(fakeLoads, 0);
}

// A file larger than the cards is kept only at the size asked for, and built at the card's size
// with its colours intact.
TEST(DefaultSkin, ALargePictureIsKeptSmallAndBuiltAtTheCardSize) {
    SkinFolder folder;
    folder.Write("CardBack", "1200x2000");
    DefaultSkin skin;
    Platform::LogCapture log;
    ASSERT_EQ(skin.LoadFolder(folder.path, FakeLoad, 240), 1);
    // 240 wide means 384 high at the card's shape, so at most 92,160 pixels may stay in memory out
    // of the file's 2,400,000.
    EXPECT_LE(skin.ReplacementPixels(), 240u * 384u);
    const CardData built = skin.Build(120);
    EXPECT_EQ(built.CardBack->Width(), 120);
    EXPECT_EQ(built.CardBack->Height(), 192);
    EXPECT_EQ(built.CardBack->At(60, 96), Engine::Picture::Pack(1, 2, 3));
}

TEST(DefaultSkin, AMissingFolderOrLoaderLeavesThePaintedSkin) {
    Platform::LogCapture log;
    DefaultSkin skin;
    SkinFolder folder;
    folder.Write("Heart_1", "30x40");
    // One picture has to be in place first, or the count of 0 after the next load would prove
    // nothing.
    ASSERT_EQ(skin.LoadFolder(folder.path, FakeLoad), 1);

    // A later folder replaces what an earlier one brought, even when it brings nothing.
    EXPECT_EQ(skin.LoadFolder(folder.path / "nowhere", FakeLoad), 0);
    EXPECT_TRUE(log.Contains("DefaultSkin.LoadFolder - Missing folder, using the generated skin : "));
    EXPECT_EQ(skin.ReplacementCount(), 0);
    EXPECT_EQ(skin.Build(100).CardFronts->Heart_1->Width(), 100);

    // The folder still holds a good Heart_1, so the 0 comes from the empty loader alone.
    EXPECT_EQ(skin.LoadFolder(folder.path, {}), 0);
    EXPECT_TRUE(log.Contains("DefaultSkin.LoadFolder - No picture loader, using the generated skin : "));
}

// Decoding costs by the pixel: a folder whose pictures state more pixels together than all of
// them at the largest card drawn is not read at all, from the headers alone.
TEST(DefaultSkin, AFolderOfPicturesLargerThanAnyCardIsNotDecoded) {
    struct Case {
        const char* Name;
        std::uint32_t Width;
        std::uint32_t Height;
        int Loads;
    };
    const int pictures = static_cast<int>(CardFrontsData::FIELD_COUNT) + 1;
    const Case cases[] = {
        {"every picture at the largest card", 1024, 1634, pictures},
        {"one row more each", 1024, 1635, 0},
        {"4096 by 4096 each", 4096, 4096, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SkinFolder folder;
        const EngineTest::Bytes png = EngineTest::WithHeaderSize(
            EngineTest::PngWithAncillaryChunk(Engine::Picture(2, 2), folder.path / "scratch"), c.Width,
            c.Height);
        for (std::string_view name : CardFrontsData::FieldNames()) {
            EngineTest::WriteBytes(folder.path / (std::string(name) + ".png"), png);
        }
        EngineTest::WriteBytes(folder.path / "CardBack.png", png);
        int loads = 0;
        auto counting = [&loads](const std::string&, std::string&) {
            ++loads;
            return std::make_shared<Engine::Picture>(4, 6);
        };
        Platform::LogCapture log;
        DefaultSkin skin;
        EXPECT_EQ(skin.LoadFolder(folder.path, counting, 100), c.Loads);
        EXPECT_EQ(loads, c.Loads);
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "more pixels than the cards are drawn with"),
                  c.Loads == 0 ? 1 : 0);
    }
}

// Real files through the engine's reader: a cut or an oversized file is refused with one warning
// each and the generated face is used.
TEST(DefaultSkin, ReadsRealPngFilesWithTheEngineLoader) {
    SkinFolder folder;
    Engine::Picture picture(7, 9, Engine::Picture::Pack(10, 200, 30));
    const EngineTest::Bytes png = EngineTest::PngWithAncillaryChunk(picture, folder.path / "scratch");
    EngineTest::WriteBytes(folder.path / "Diamond_Queen.png", png);
    // Starts from the same good bytes as the Queen, so the cut is the one thing that can make the
    // reader refuse it.
    EngineTest::WriteBytes(folder.path / "Diamond_Jack.png", EngineTest::CutInsideAncillaryChunk(png));
    // The header claims 20000 by 20000, or 400 million pixels, while the file itself stays tiny.
    EngineTest::WriteBytes(folder.path / "Diamond_10.png", EngineTest::WithHeaderSize(png, 20000, 20000));
    folder.Write("Diamond_King", "not a png at all");

    Platform::LogCapture log;
    DefaultSkin skin;
    EXPECT_EQ(skin.LoadFolder(folder.path, DefaultSkin::PngLoader()), 1);
    for (const char* name : {"Diamond_King", "Diamond_Jack", "Diamond_10"}) {
        // The trailing " : " makes sure that a reason follows the name.
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning,
                            std::string("Unreadable picture, using the generated one : ") + name + " : "),
                  1)
            << name;
    }
    // Searches for the bare name, so a second warning about the same file in other words would
    // raise the count to 2.
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Diamond_Jack"), 1);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Diamond_10"), 1);
    const CardData built = skin.Build(100);
    ASSERT_EQ(built.CardFronts->Diamond_Queen->Width(), 100);
    // The 7 by 9 source has one flat colour, so scaling it up must leave that colour exact in the
    // middle of the card.
    EXPECT_EQ(built.CardFronts->Diamond_Queen->At(50, 80), Engine::Picture::Pack(10, 200, 30));
    EXPECT_EQ(built.CardFronts->Diamond_King->Width(), 100);
    EXPECT_EQ(built.CardFronts->Diamond_Jack->Width(), 100);
    EXPECT_EQ(built.CardFronts->Diamond_10->Width(), 100);
}
