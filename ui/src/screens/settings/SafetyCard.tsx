// The five safety guarantees, each with its mark.
import { Card } from '../../components/Card';
import { useTexts } from '../../shell/context/texts';

export function SafetyCard() {
  const { tr } = useTexts();
  return (
    <Card id="securite" title={tr.t('settings.securite')}>
      <ul class="guarantees">
        {[1, 2, 3, 4, 5].map((n) => (
          <li key={n}>
            <span class="check" aria-hidden="true">
              ✓
            </span>
            {tr.t(`settings.securite${n}`)}
          </li>
        ))}
      </ul>
    </Card>
  );
}
