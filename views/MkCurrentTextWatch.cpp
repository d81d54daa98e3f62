/*
 * Remembers the text view that was current at the last layout, and on a change marks the old and
 * the new one for layout.
 */
#include "views/MkCurrentTextWatch.h"

#include "kit/core/vcontainer.h"
#include "views/MkTextChunk.h"
#include "views/MkTextVCtrl.h"

void MkCurrentTextWatch::BeforeLayout(vcontainer* container) {
  auto* chunk = container ? dynamic_cast<MkTextChunk*>(container->GetCurrentItem()) : nullptr;
  MkTextVCtrl* now = chunk ? chunk->GetViewControl() : nullptr;
  // The life watch is asked before the stored pointer is used, since the view may have been
  // deleted since.
  MkTextVCtrl* before = m_life.IsGone() ? nullptr : m_text;
  if (now == before) return;
  if (before) before->LayoutChanged();
  if (now) now->LayoutChanged();
  m_text = now;
  m_life = now ? now->LifeToken().Watch() : MkLifeWatch();
}
