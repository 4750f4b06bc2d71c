// The bar shown while results are selected: how many, rename them together, send them to a
// favourite (or to a new favourite), or clear the selection.
import type { PathText } from '../../format/path';
import type { Translator } from '../../i18n/translate';
import type { Favourite } from '../../records';
import { favouriteName } from '../../search/favourite-name';
import { ADD_FAVOURITE, FAVOURITE_PREFIX } from '../../tidying/destinations';

interface Props {
  tr: Translator;
  paths: PathText;
  count: number;
  favourites: readonly Favourite[];
  disabled: boolean;
  onRename(): void;
  /** A favourite's menu value, or the value of "add a favourite". */
  onSend(value: string): void;
  onClear(): void;
}

export function SelectionBar({ tr, paths, count, favourites, disabled, onRename, onSend, onClear }: Props) {
  return (
    <div class="sticky-bar selection-bar">
      <div class="sticky-info">
        <p class="sticky-count" aria-live="polite">
          {tr.plural(count, 'search.selectionUn', 'search.selection')}
        </p>
      </div>
      <button type="button" class="button button-quiet" name="deselectionner" onClick={onClear}>
        {tr.t('search.deselectionner')}
      </button>
      <select
        class="input send-menu"
        name="envoyer"
        aria-label={tr.t('search.envoyer')}
        value=""
        disabled={disabled}
        onChange={(event) => {
          const chosen = event.currentTarget.value;
          event.currentTarget.value = '';
          if (chosen !== '') onSend(chosen);
        }}
      >
        <option value="">{tr.t('search.envoyer')}</option>
        <optgroup label={tr.t('dest.favoris')}>
          {favourites.length === 0 ? (
            <option disabled value="-">
              {tr.t('search.aucunFavori')}
            </option>
          ) : null}
          {favourites.map((f) => (
            <option key={f.path} value={FAVOURITE_PREFIX + f.path}>{`★ ${favouriteName(paths, f)}`}</option>
          ))}
        </optgroup>
        <option value={ADD_FAVOURITE}>{tr.t('dest.ajouter')}</option>
      </select>
      <button type="button" class="button button-primary" name="renommerLot" disabled={disabled} onClick={onRename}>
        {tr.t('search.renommerLot')}
      </button>
    </div>
  );
}
