// An XML parse whose DTD model is built in code before the prolog is read: the element doc
// (#PCDATA) as the document element, and the parameter entities a test declares, so that
// references, marked sections and external files can be read before the declarations'
// own checks build anything.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "dtd/MkElement.h"
#include "dtd/MkEntity.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkEntityMgr.h"
#include "dtd/MkExternalEntity.h"
#include "dtd/MkShorthand.h"
#include "foundation/files/MkMultiFile.h"
#include "foundation/tree/MkContentCodes.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/parser/XMLParseSupport.h"

namespace prologtest {

// A parameter entity: internal with its text, or external with its system identifier.
struct ParamEntity {
  std::string name;
  std::string text;
  bool external = false;
};

class CodedPrologParse : public MkParseMgrXML {
 public:
  explicit CodedPrologParse(std::vector<ParamEntity> entities) : m_entities(std::move(entities)) {}

  void CreateLanguageManagers() override {
    MkParseMgrXML::CreateLanguageManagers();
    MkEddInfo& model = *GetDefinitions();
    MkHandle name("doc");
    MkElement* doc = model.FindOrAddElement(&name);
    doc->SetModel(MkConnector::kSingle, MkContentType::kPCData, MkOccurrence::kOnce);
    model.SetRootElement(doc);
    model.BuildTree();
    MkEntityListMgr* lists = GetEntityListMgr();
    const auto key = reinterpret_cast<std::intptr_t>(GetDefinitions());
    for (const ParamEntity& entity : m_entities) {
      auto* entityName = new MkHandle(std::string_view(entity.name));
      auto* text = new MkHandle(std::string_view(entity.text));
      if (!entity.external) {
        lists->AddEntity(MkMake<MkShorthand>(MkEntity::kKindProlog, entityName, text, MkEntity::kTypeShorthand, key));
        continue;
      }
      auto external = MkMake<MkExternalEntity>(MkEntity::kKindProlog, entityName, text, key);
      external->SetIdKind(MkExternalEntity::kIdSystem);
      lists->AddEntity(std::move(external));
    }
  }
  void BeginInstance() override {
    MkParseMgrXML::BeginInstance();
    SetDocTypeFlag(1);
  }

 private:
  std::vector<ParamEntity> m_entities;
};

class PrologParseTest : public xmltest::XMLParseTest {
 protected:
  // Runs the parse of the text; true when it completed. `limits` lowers the entity stack's caps.
  bool RunProlog(const std::string& text, std::vector<ParamEntity> entities,
                 std::pair<std::int64_t, std::int32_t> limits = {0, 0}) {
    parse.reset();
    NewDocument();
    parse = MkOwner<MkParseMgrXML>(MkMake<CodedPrologParse>(std::move(entities)).release());
    parse->SetTargetDocument(document.get());
    parse->SetUpFromText(text, MkParseMgr::kXML);
    if (limits.first > 0) parse->GetEntityMgr()->SetExpansionLimits(limits.first, limits.second);
    return StartProlog();
  }
  // The same for the text of a file at `path`, which the parse reads as its main entity.
  bool RunPrologFile(const std::string& path, const std::string& text, std::vector<ParamEntity> entities = {}) {
    parse.reset();
    NewDocument();
    mainFile = MkMake<MkMultiFile, MkEnd::Delete>();
    mainFile->SetFileSpec(path);
    parse = MkOwner<MkParseMgrXML>(MkMake<CodedPrologParse>(std::move(entities)).release());
    parse->SetTargetDocument(document.get());
    MemoryStream stream(text);
    parse->SetUp(mainFile.get(), &stream, MkParseMgr::kXML);
    return StartProlog();
  }
  ~PrologParseTest() override { parse.reset(); }

  MkOwner<MkMultiFile, MkEnd::Delete> mainFile;

 private:
  bool StartProlog() {
    try {
      parse->Start();
      return true;
    } catch (const vargumentError& e) {
      raised = e.Text();
      return false;
    }
  }
};

}  // namespace prologtest
