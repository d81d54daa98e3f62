// Default (empty) notices and the self-removal of a text observer.
#include "kit/core/vtextObserver.h"

#include "kit/core/vtext.h"

vtextObserver::~vtextObserver() {
  // RemoveObserver edits m_observed; work on a copy.
  std::vector<vtext*> observed = m_observed;
  for (vtext* text : observed) text->RemoveObserver(this);
}

void vtextObserver::TextEdited(vtext&, const vtextEdit&) {}
void vtextObserver::StyleChanged(vtext&, long, long) {}
void vtextObserver::TagChanged(vtext&, const vtextTag*, vtextTagChange) {}
void vtextObserver::SelectionChanged(vtext&, const vtextSelection*) {}
void vtextObserver::TextRefreshed(vtext&) {}
void vtextObserver::TextDestroyed(vtext&) {}
