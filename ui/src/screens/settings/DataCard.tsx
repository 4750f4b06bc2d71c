// Where the data lives, and the version of the program.
import { Card } from '../../components/Card';
import { useTexts } from '../../shell/context/texts';
import { APP_VERSION } from '../../version';

export function DataCard() {
  const { tr } = useTexts();
  return (
    <Card id="donnees" title={tr.t('settings.donnees')}>
      <p class="card-text">{tr.t('settings.donneesTexte')}</p>
      <p class="field-hint">{tr.t('settings.version', { version: APP_VERSION })}</p>
    </Card>
  );
}
