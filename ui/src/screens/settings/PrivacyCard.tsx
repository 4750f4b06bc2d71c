// What the program keeps to itself: nothing leaves the computer.
import { Card } from '../../components/Card';
import { useTexts } from '../../shell/context/texts';

export function PrivacyCard() {
  const { tr } = useTexts();
  return (
    <Card id="confidentialite" title={tr.t('settings.confidentialite')}>
      <p class="tone-box tone-success">{tr.t('settings.confidentialiteTexte')}</p>
      <p class="field-hint">{tr.t('settings.confidentialiteNote')}</p>
    </Card>
  );
}
