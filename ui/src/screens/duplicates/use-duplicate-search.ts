// The page's one duplicate search, kept outside the screen so that leaving the screen while
// the program compares files loses neither the search nor its report.
import { useEffect, useState } from 'preact/hooks';
import { createDuplicateSearch, type DuplicateSearch, type DuplicatesState } from '../../duplicates/search';

const pageSearch = createDuplicateSearch();

export function useDuplicateSearch(): { state: DuplicatesState; search: DuplicateSearch } {
  const [state, setState] = useState(pageSearch.state());
  useEffect(() => {
    setState(pageSearch.state());
    return pageSearch.subscribe(setState);
  }, []);
  return { state, search: pageSearch };
}
