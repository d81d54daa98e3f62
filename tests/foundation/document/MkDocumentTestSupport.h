// One small document for the tests of the output walk, the containers and the document object:
// book (title, para+, fig?, code?) +(note); para (#PCDATA | em)*; fig EMPTY with the attributes
// id (implied) and alt (defaulted to "none"); code of declared content CDATA; title, em and
// note #PCDATA.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttInst.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "foundation/base/MkList.h"
#include "foundation/document/MkRef.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"

class BookDocument {
 public:
  BookDocument() {
    using namespace MkContentType;
    using namespace MkConnector;
    MkElement* title = m.Element("title");
    MkElement* em = m.Element("em");
    MkElement* para = m.Element("para", kMixed, kChoice, {Star(em)});
    MkElement* fig = m.Element("fig", kEmpty);
    MkElement* code = m.Element("code", kCData);
    MkElement* note = m.Element("note");
    MkElement* book = m.Element("book", kModelGroup, kSequence, {{title}, Plus(para), Opt(fig), Opt(code)});
    book->AddInclusion(note->GetElementId());

    auto* set = MkMake<MkAttListSet>().release();
    auto* list = MkMake<MkAttList>().release();
    list->AddAttribute(new MkAttDefinition(kIdIndex, new MkHandle("id"), MkDeclaredValue::kCData,
                                           MkDefaultKind::kImplied, nullptr));
    list->AddAttribute(new MkAttDefinition(kAltIndex, new MkHandle("alt"), MkDeclaredValue::kCData,
                                           MkDefaultKind::kValue, new MkHandle("none")));
    list->AddElement(fig);
    fig->SetHasAttributes(1);
    set->AddList(MkAdopt(list));
    m.model->SetAttListSet(MkAdopt(set));
    m.Build(book);
  }

  static constexpr std::uint16_t kIdIndex = 2000;
  static constexpr std::uint16_t kAltIndex = 2001;

  MkEddData* Book() { return m.model->GetTreeRoot(); }
  MkEddData* Title() { return m.Node({1}); }
  MkEddData* Para() { return m.Node({2}); }
  MkEddData* Em() { return m.Node({2, 1}); }
  MkEddData* Fig() { return m.Node({3}); }
  MkEddData* Code() { return m.Node({4}); }
  MkEddData* Note() { return m.Node({2, MkEddData::kInclusionStep, 1}); }

  // book(title('Tom & Jerry <1>')
  //      para('a < b & c > d' em('x') ' tail ' &amp)
  //      fig(-) [alt = say "hi" & <go>]
  //      para(+note('n') 'after')
  //      code('if a<b && c'))
  MkDataDSU* Sample() {
    auto* root = new MkDataDSU(MkUnitKind::kElement, Book(), nullptr);
    SetFirstText(root->NewElementChild(Title(), 0), "Tom & Jerry <1>");

    MkDataDSU* para = root->NewElementChild(Para(), 0);
    SetFirstText(para, "a < b & c > d");
    SetFirstText(para->NewElementChildAtIndex(para->ChildCount() + 1, Em(), 0), "x");
    AppendTextItem(para, " tail ");
    para->AppendUnit(
        para->NewRefItem(MkItemCode::kInternalRef, MkAdopt<MkSharedData, MkEnd::DeleteSelf>(NewRef("amp"))));

    MkDataDSU* fig = root->NewElementChild(Fig(), 0);
    fig->CreateDefaultAttributes();
    SetAttribute(fig, kAltIndex, "say \"hi\" & <go>");

    MkDataDSU* second = root->NewElementChild(Para(), 0);
    SetFirstText(second, "after");
    SetFirstText(second->NewIncludedElementAtIndex(1, Note(), 0), "n");

    SetFirstText(root->NewElementChild(Code(), 0), "if a<b && c");
    return root;
  }

  // A reference to the entity, keyed to the model; the name lives as long as the document.
  MkRef* NewRef(const char* entity) {
    names.push_back(std::make_unique<MkHandle>(entity));
    return new MkRef(names.back().get(), 101, nullptr, reinterpret_cast<std::intptr_t>(m.model));
  }

  static void SetAttribute(MkDataDSU* unit, std::uint16_t index, const char* value) {
    MkList* list = unit->GetAttributes();
    for (std::int32_t p = 1; list && p <= list->Count(); ++p) {
      auto* instance = vcast<MkAttInst>(list->GetAt(p));
      if (instance && instance->GetIndex() == index) instance->SetValue(MkMake<MkHandle>(value), 702);
    }
  }

  // The units go before the model and the names they share.
  std::vector<std::unique_ptr<MkHandle>> names;
  UnitModel m;
};

// Everything the object writes to a stream for the output code.
inline std::string Generated(MkSharedData* object, std::int32_t code) {
  MemoryStream stream;
  object->Generate(0, code, stream, nullptr);
  return stream.Bytes();
}

inline std::string WrittenText(MkBasicData* object) {
  MemoryStream stream;
  object->WriteText(stream);
  return stream.Bytes();
}
