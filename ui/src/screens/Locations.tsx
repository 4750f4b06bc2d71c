// The tracked locations, the other system folders that could be tracked, and the favourites.
import { useEffect, useState } from 'preact/hooks';
import { invoke, pickFolder } from '../bridge';
import { Badge } from '../components/Badge';
import { Card } from '../components/Card';
import { Icon } from '../components/Icon';
import { ScreenHeader } from '../components/ScreenHeader';
import { locationName } from '../format/names';
import type { Translator } from '../i18n/translate';
import type { Location } from '../records';
import { useLists } from '../shell/context/lists';
import { usePage } from '../shell/context/page';
import { useTexts } from '../shell/context/texts';
import './locations.css';

function LocationBadges({ tr, location }: { tr: Translator; location: Location }) {
  const badges = [];
  if (location.system_detected) badges.push(<Badge tone="primary">{tr.t('locations.detecte')}</Badge>);
  if (!location.exists) badges.push(<Badge tone="danger">{tr.t('locations.introuvable')}</Badge>);
  else if (!location.writable) badges.push(<Badge tone="alert">{tr.t('locations.lectureSeule')}</Badge>);
  for (const risk of location.risks ?? []) {
    if (typeof risk === 'object' && risk && 'cloud-folder' in risk) {
      badges.push(<Badge tone="alert">{tr.t('locations.synchronise', { service: risk['cloud-folder'] })}</Badge>);
    } else if (risk === 'external-volume') {
      badges.push(<Badge>{tr.t('locations.disqueExterne')}</Badge>);
    }
  }
  return <span class="badges">{badges}</span>;
}

export function Locations() {
  const { tr, paths } = useTexts();
  const { showError } = usePage();
  const { locations, setLocations, favourites, missingFavourites, addFavourite, removeFavourite } = useLists();
  const [suggested, setSuggested] = useState<Location[]>([]);

  useEffect(() => {
    invoke('suggested_locations').then(setSuggested, showError);
  }, [showError]);

  const tracked = (path: string) => locations.some((l) => l.path === path);
  const others = suggested.filter((l) => !tracked(l.path));

  const append = (location: Location) => {
    // A folder that was missing and is chosen again is back: it takes its place in the list.
    if (locations.some((l) => l.path === location.path && !l.exists))
      setLocations(locations.map((l) => (l.path === location.path ? location : l)));
    else if (!tracked(location.path)) setLocations([...locations, location]);
  };

  const restore = () => invoke('default_locations').then(setLocations, showError);

  const add = async () => {
    try {
      const chosen = await pickFolder();
      if (!chosen) return;
      append(await invoke('inspect_location', { path: chosen }));
    } catch (failure) {
      showError(failure);
    }
  };

  const addFavouriteFolder = () => addFavourite().catch(showError);
  const removeFavouriteFolder = (path: string) => removeFavourite(path).catch(showError);

  return (
    <div class="screen">
      <ScreenHeader title={tr.t('locations.titre')} subtitle={tr.t('locations.sous')} />

      <Card
        id="suivis"
        title={tr.t('locations.suivis')}
        actions={
          <>
            <button type="button" class="button button-quiet" onClick={restore}>
              {tr.t('locations.retablir')}
            </button>
            <button type="button" class="button button-primary" onClick={add}>
              {tr.t('locations.ajouter')}
            </button>
          </>
        }
      >
        {locations.length === 0 ? (
          <p class="empty">{tr.t('locations.aucun')}</p>
        ) : (
          <ul class="rows">
            {locations.map((location) => (
              <li class="row" key={location.path}>
                <span class="row-icon" aria-hidden="true">
                  <Icon symbol="▤" />
                </span>
                <div class="row-main">
                  <p class="row-title">
                    <span class="row-name">{locationName(tr, location)}</span>
                    <LocationBadges tr={tr} location={location} />
                  </p>
                  <p class="row-path" title={location.path}>
                    {location.path}
                  </p>
                </div>
                <button
                  type="button"
                  class="button button-quiet button-small"
                  aria-label={`${tr.t('locations.retirer')} — ${locationName(tr, location)}`}
                  onClick={() => setLocations(locations.filter((l) => l.path !== location.path))}
                >
                  {tr.t('locations.retirer')}
                </button>
              </li>
            ))}
          </ul>
        )}
      </Card>

      {others.length > 0 ? (
        <Card id="autres" title={tr.t('locations.autres')}>
          <ul class="rows">
            {others.map((location) => (
              <li class="row" key={location.path}>
                <span class="row-icon row-icon-soft" aria-hidden="true">
                  <Icon symbol="▤" />
                </span>
                <div class="row-main">
                  <p class="row-title">
                    <span class="row-name">{locationName(tr, location)}</span>
                    {location.exists ? null : <Badge tone="danger">{tr.t('locations.introuvable')}</Badge>}
                  </p>
                  <p class="row-path" title={location.path}>
                    {paths.shorten(location.path)}
                  </p>
                </div>
                <button
                  type="button"
                  class="button button-quiet button-small"
                  aria-label={`${tr.t('locations.ajouterCelui')} — ${locationName(tr, location)}`}
                  onClick={() => append(location)}
                >
                  {tr.t('locations.ajouterCelui')}
                </button>
              </li>
            ))}
          </ul>
        </Card>
      ) : null}

      <Card
        id="favoris"
        title={tr.t('favoris.titre')}
        actions={
          <button type="button" class="button button-quiet" onClick={addFavouriteFolder}>
            {tr.t('favoris.ajouter')}
          </button>
        }
      >
        <p class="card-text">{tr.t('favoris.texte')}</p>
        {favourites.length + missingFavourites.length === 0 ? (
          <p class="empty">{tr.t('favoris.aucun')}</p>
        ) : (
          <ul class="rows">
            {[...favourites, ...missingFavourites].map((favourite) => (
              <li class="row" key={favourite.path}>
                <span class="row-icon row-icon-gold" aria-hidden="true">
                  <Icon symbol="▤" />
                </span>
                <div class="row-main">
                  <p class="row-title">
                    {`★ ${favourite.label}`}
                    {missingFavourites.includes(favourite) ? (
                      <>
                        {' '}
                        <Badge tone="danger">{tr.t('locations.introuvable')}</Badge>
                      </>
                    ) : null}
                  </p>
                  <p class="row-path" title={favourite.path}>
                    {paths.shorten(favourite.path)}
                  </p>
                </div>
                <button
                  type="button"
                  class="button button-quiet button-small"
                  aria-label={`${tr.t('favoris.retirer')} — ${favourite.label}`}
                  onClick={() => removeFavouriteFolder(favourite.path)}
                >
                  {tr.t('favoris.retirer')}
                </button>
              </li>
            ))}
          </ul>
        )}
      </Card>
    </div>
  );
}
