#include "generation/game_texts.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/unit_catalogue.h"
#include "config/option_keys.h"
#include "errors/guard.h"
#include "generation/new_unit_records.h"
#include "generation/new_units.h"
#include "platform/file_io.h"
#include "platform/system_error.h"
#include "xmlengine/cyrillic_references.h"
#include "xmlengine/engine.h"
#include "xmlengine/game_text_records.h"

namespace generation {
namespace {

using xmlengine::TextMode;

constexpr std::string_view kIndentation = "\t\t\t";
constexpr std::string_view kTextFolder = "Assets\\XML\\Text\\";
constexpr std::string_view kBlockFile = "XML\\CIV4GameTextInfos_Objects.ini";

// The lines of a data file; throws when it cannot be read.
std::vector<std::string> DataFileLines(GameFiles& files, std::string_view relative) {
  const fs::path path = files.DataPath(relative);
  const auto bytes = path.empty() ? std::nullopt : platform::ReadFileBytes(path);
  if (!bytes) {
    throw platform::SystemError("the data file is missing: " + std::string(relative), ENOENT);
  }
  std::vector<std::string> lines;
  xmlengine::ForEachLoadedLine(*bytes, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

bool DataFileExists(GameFiles& files, std::string_view relative) {
  const fs::path path = files.DataPath(relative);
  return !path.empty() && platform::IsFile(path);
}

// Every reference of the text is one XML knows without a document type: a character reference or
// one of the five predefined entities ("&nbsp;" would make the file unreadable).
bool KnownReferencesOnly(std::string_view text) {
  for (size_t amp = text.find('&'); amp != std::string_view::npos; amp = text.find('&', amp + 1)) {
    const size_t end = text.find(';', amp);
    if (end == std::string_view::npos) return false;
    const std::string_view name = text.substr(amp + 1, end - amp - 1);
    if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos") continue;
    const bool hex = name.size() > 2 && (name[1] == 'x' || name[1] == 'X');
    const std::string_view digits = name.substr(hex ? 2 : 1);
    const bool number =
        name.size() > 1 && name[0] == '#' && !digits.empty() &&
        std::all_of(digits.begin(), digits.end(), [hex](char c) {
          return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : c >= '0' && c <= '9';
        });
    if (!number) return false;
  }
  return true;
}

// One text file being extended: its open document, the language list, and the template reader.
class TextFileBuilder {
 public:
  TextFileBuilder(StageContext& context, TextMode mode, std::vector<std::string> languages,
                  OpenGameFile& file, std::string_view target)
      : c_(context),
        mode_(mode),
        languages_(std::move(languages)),
        document_(file.document()),
        shown_(context.mod.ModRelative(target)) {
    engine_.SetIndentation(kIndentation);
  }

  // `AddUnitTexts`: the name or the article of every new unit of the kind that is chosen.
  void AddUnitTexts(int kind) {
    // The snapshot's rows name their units; a row the catalogue does not know names no folder.
    for (const config::GridRow& entry : c_.options().Grid(catalogue::EditorName(kind))) {
      const int row = catalogue::UnitRow(kind, entry.identifier);
      if (row == 0 || entry.value.empty() || !catalogue::IsRowChosen(entry.value)) continue;
      const std::string identifier = catalogue::UnitIdentifier(kind, row);
      if (!KeptUnits().contains(identifier)) continue;
      errors::Guarded("08.040-01", [&] { AddUnitText(identifier); });
    }
  }

  // `AddFixedText`: the text of a key from a block file, with the blocks of further languages
  // from the files "GTI_O[<language>].ini" beside it.
  void AddFixedText(std::string_view block_file, std::string_view key) {
    errors::Guarded("08.042-01", [&] {
      const auto block = xmlengine::TextBlock(DataFileLines(c_.mod, block_file), key);
      if (!block) {
        c_.log.Missed(shown_, "no text " + std::string(key) + " in " + std::string(block_file));
        return;
      }
      std::vector<std::string> fragment = *block;
      xmlengine::CyrillicToReferences(fragment);
      const std::string folder(block_file.substr(0, block_file.rfind('\\') + 1));
      const auto other = [&](std::string_view language) -> std::optional<std::vector<std::string>> {
        const std::string file = folder + "GTI_O[" + std::string(language) + "].ini";
        if (!DataFileExists(c_.mod, file)) return std::nullopt;
        auto lines = xmlengine::TextBlock(DataFileLines(c_.mod, file), key);
        if (!lines || lines->empty()) return std::nullopt;
        xmlengine::CyrillicToReferences(*lines);
        return lines;
      };
      Append(fragment, other, "<Tag>" + std::string(key) + "</Tag>", key);
    });
  }

  // `AddFixedTexts`: the texts the new units and their technologies call for.
  void AddFixedTexts(std::string_view block_file) {
    errors::Guarded("08.043-01", [&] {
      AddFixedText(block_file, "TXT_KEY_SPECIALUNIT_AVFL");
      AddFixedText(block_file, "TXT_KEY_SPECIALUNIT_HELLICOPTER_CARGO");
      const auto privateer =
          c_.options().GridValue(catalogue::EditorName(catalogue::kSeaUnits), "Navy_PrivateerSub");
      if (privateer && !privateer->empty() && catalogue::IsRowChosen(*privateer)) {
        AddFixedText(block_file, "TXT_KEY_UNIT_Typhoon");
      }
      if (c_.marks.needs_helicopter_technology) {
        AddFixedText(block_file, "TXT_KEY_TECH_Hellicopters");
      }
      if (c_.marks.needs_jet_technology) AddFixedText(block_file, "TXT_KEY_TECH_JetEngines");
    });
  }

 private:
  // The chosen units the run adds: one whose template is missing or names no class is left out of
  // the unit files, so it gets no texts either (the unit-file step names it in the report).
  const std::set<std::string>& KeptUnits() {
    if (!kept_units_) {
      kept_units_.emplace();
      for (const NewUnit& unit : ReadNewUnits(c_, /*report=*/false)) {
        kept_units_->insert(unit.identifier);
      }
    }
    return *kept_units_;
  }

  std::string_view Field() const {
    return mode_ == TextMode::kName ? "Description" : "Civilopedia";
  }
  xmlengine::AnchorKind Section() const {
    return mode_ == TextMode::kName ? xmlengine::AnchorKind::kGameTextObjects
                                    : xmlengine::AnchorKind::kPediaUnits;
  }

  // The section of this file's kind in a template, its letters as references.
  std::optional<std::vector<std::string>> ReadSection(const std::string& file) {
    if (!engine_.ReadAnchorSection({c_.mod.data_folder(), file}, Section(), false)) {
      return std::nullopt;
    }
    std::vector<std::string> lines = engine_.fragment_buffer().Lines();
    engine_.fragment_buffer().Clear();
    xmlengine::CyrillicToReferences(lines);
    return lines;
  }

  void AddUnitText(const std::string& identifier) {
    const std::string folder = "New\\" + identifier + "\\";
    const std::string field(Field());
    if (!engine_.ReadAnchorSection({c_.mod.data_folder(), folder + "ForAll.XML"},
                                   xmlengine::AnchorKind::kUnitInfos, false)) {
      c_.log.Missed(shown_, "no template " + folder + "ForAll.XML");
      return;
    }
    std::vector<std::string> edits = engine_.fragment_buffer().Lines();
    std::string tag_line = TakeFragmentLine(edits, "<" + field + ">|");
    if (tag_line.empty()) {
      c_.log.Missed(shown_, "no <" + field + "> edit in " + folder + "ForAll.XML");
      return;
    }
    tag_line =
        xmlengine::ReplaceAll(tag_line, "<" + field + ">|<" + field + ">", "<Tag>", true).text;
    tag_line = xmlengine::ReplaceAll(tag_line, "</" + field + ">", "</Tag>", true).text;

    const auto fragment = ReadSection(folder + "ForAll.XML");
    if (!fragment || xmlengine::HoldsNoneCreate(*fragment)) return;
    const auto other = [&](std::string_view language) -> std::optional<std::vector<std::string>> {
      const std::string file = folder + "[" + std::string(language) + "].XML";
      if (!DataFileExists(c_.mod, file)) return std::nullopt;
      auto lines = ReadSection(file);
      if (lines && lines->empty()) return std::nullopt;
      return lines;
    };
    Append(*fragment, other, tag_line, identifier);
  }

  // Builds the record of a text and puts it at the end of the file, unless it exists already.
  void Append(const std::vector<std::string>& fragment, const xmlengine::OtherLanguageLines& other,
              const std::string& tag_line, std::string_view what) {
    std::vector<std::string> elements;
    errors::Guarded("08.038-01", [&] {
      xmlengine::BuildLanguageElements({mode_, kIndentation, languages_, other}, fragment,
                                       elements);
    });
    const auto record = xmlengine::TextRecord(tag_line, kIndentation, elements);
    if (xmlengine::HoldsNoneCreate(record)) return;
    // One text with broken markup would make the whole file unreadable to the game.
    std::string text;
    for (const std::string& line : record) text += line + "\r\n";
    if (!IsBalancedMarkup(text) || !KnownReferencesOnly(text)) {
      c_.log.Problem("the text " + tag_line + " of " + std::string(what) +
                     " holds broken markup and was left out of " + shown_.generic_string());
      return;
    }
    if (!xmlengine::AppendTextRecord(document_, record)) {
      c_.log.Missed(shown_, "no line </Civ4GameText> for the text of " + std::string(what));
    }
  }

  StageContext& c_;
  TextMode mode_;
  std::vector<std::string> languages_;
  xmlengine::Document& document_;
  fs::path shown_;
  xmlengine::Engine engine_;
  std::optional<std::set<std::string>> kept_units_;
};

std::vector<std::string> Languages(StageContext& c) {
  std::string text;
  for (const std::string& line : DataFileLines(
           c.mod, c.Russian() ? "XML\\Text_XML_Language.ini" : "XML\\Text_XML_Language_Eng.ini")) {
    text += line + "\n";
  }
  return xmlengine::LanguageList(text);
}

}  // namespace

void BuildObjectTextFile(StageContext& c) {
  errors::Guarded("08.044-01", [&] {
    // What the file needs from the data is read before it is opened: a missing language list
    // leaves the mod without the file rather than with its bare base.
    std::vector<std::string> languages = Languages(c);
    const std::string target = std::string(kTextFolder) + "VK_CIV4GameTextInfos_Objects.xml";
    OpenGameFile& file =
        c.mod.Create(target, c.Russian() ? "XML\\VK_CIV4GameTextInfos_Objects.xml"
                                         : "XML\\VK_CIV4GameTextInfos_Objects0.xml");
    TextFileBuilder builder(c, TextMode::kName, std::move(languages), file, target);
    for (const int kind : {catalogue::kAirUnits, catalogue::kSeaUnits, catalogue::kLandUnits}) {
      builder.AddUnitTexts(kind);
    }
    builder.AddFixedTexts(kBlockFile);
    if (c.options().Checked(config::option_keys::kDevelopmentProcess)) {
      builder.AddFixedText(kBlockFile, "TXT_KEY_PROCESS_IDLE");
      builder.AddFixedText(kBlockFile, "TXT_KEY_PROCESS_Development_STRATEGY");
    }
  });
}

void BuildPediaTextFile(StageContext& c) {
  errors::Guarded("08.045-01", [&] {
    std::vector<std::string> languages = Languages(c);
    const std::string target = std::string(kTextFolder) + "VK_CIV4GameText_Civilopedia_Units.xml";
    OpenGameFile& file = c.mod.Create(target, "XML\\VK_CIV4GameText_Civilopedia_Units.xml");
    TextFileBuilder builder(c, TextMode::kArticle, std::move(languages), file, target);
    for (const int kind : {catalogue::kAirUnits, catalogue::kSeaUnits, catalogue::kLandUnits}) {
      builder.AddUnitTexts(kind);
    }
  });
}

void BuildGameTexts(StageContext& c) {
  BuildObjectTextFile(c);
  BuildPediaTextFile(c);
}

}  // namespace generation
