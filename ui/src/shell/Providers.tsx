// The screen contexts, one inside the other. Each value is made again only when one of its
// own parts changes, so that a screen renders again only for what it reads.
import type { ComponentChildren } from 'preact';
import type { DuplicateSearch } from '../duplicates/search';
import type { TidyingSession } from '../tidying/session-runner';
import type { ActivityStore } from './activity';
import { ActivityProvider } from './ActivityProvider';
import { ListsContext, type ListsValue } from './context/lists';
import { PageContext, type PageValue } from './context/page';
import { TextsContext, type TextsValue } from './context/texts';
import { SessionProvider } from './SessionProvider';

interface Props {
  texts: TextsValue;
  page: PageValue;
  lists: ListsValue;
  session: TidyingSession;
  duplicates: DuplicateSearch;
  activity: ActivityStore;
  children: ComponentChildren;
}

export function Providers({ texts, page, lists, session, duplicates, activity, children }: Props) {
  return (
    <TextsContext.Provider value={texts}>
      <PageContext.Provider value={page}>
        <ListsContext.Provider value={lists}>
          <SessionProvider session={session} duplicates={duplicates}>
            <ActivityProvider store={activity}>{children}</ActivityProvider>
          </SessionProvider>
        </ListsContext.Provider>
      </PageContext.Provider>
    </TextsContext.Provider>
  );
}
