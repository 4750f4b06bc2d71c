// Where to search: everywhere, one tracked location, one favourite, the home folder, a folder
// picked earlier, or a new folder to pick (which then joins the choices).
import { Field } from '../../components/Field';
import { locationName } from '../../format/names';
import type { PathText } from '../../format/path';
import type { Translator } from '../../i18n/translate';
import type { Favourite, Location } from '../../records';
import { favouriteName } from '../../search/favourite-name';
import { placeValue, type Place } from '../../search/places';

/** Menu value of "choose a folder…". */
export const PICK_FOLDER = '__choisir__';

interface Props {
  tr: Translator;
  paths: PathText;
  place: Place;
  locations: readonly Location[];
  favourites: readonly Favourite[];
  home: string | null;
  picked: readonly string[];
  onChoose(value: string): void;
}

export function PlaceMenu({ tr, paths, place, locations, favourites, home, picked, onChoose }: Props) {
  return (
    <Field label={tr.t('search.ou')} class="place-field">
      <select
        class="input"
        name="ou"
        value={placeValue(place)}
        onChange={(event) => {
          const chosen = event.currentTarget.value;
          // The menu shows the current place until the screen has one that replaces it.
          event.currentTarget.value = placeValue(place);
          onChoose(chosen);
        }}
      >
        <option value="partout">{tr.t('search.partout')}</option>
        {locations.length > 0 ? (
          <optgroup label={tr.t('nav.locations')}>
            {locations.map((l) => (
              <option key={l.path} value={placeValue({ kind: 'location', path: l.path })}>
                {locationName(tr, l)}
              </option>
            ))}
          </optgroup>
        ) : null}
        {favourites.length > 0 ? (
          <optgroup label={tr.t('dest.favoris')}>
            {favourites.map((f) => (
              <option
                key={f.path}
                value={placeValue({ kind: 'favourite', path: f.path })}
              >{`★ ${favouriteName(paths, f)}`}</option>
            ))}
          </optgroup>
        ) : null}
        {home ? <option value={placeValue({ kind: 'home', path: home })}>{tr.t('search.dossierPerso')}</option> : null}
        {picked.map((path) => (
          <option key={path} value={placeValue({ kind: 'picked', path })} title={path}>
            {paths.shorten(path, 40)}
          </option>
        ))}
        <option value={PICK_FOLDER}>{tr.t('search.choisir')}</option>
      </select>
    </Field>
  );
}
